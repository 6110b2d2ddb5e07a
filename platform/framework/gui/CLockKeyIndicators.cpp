/*
 * Three status bar labels are filled from a state reader: the installed one, or else the
 * platform's. Update alone sets their texts and enabled state; the constructor, a 500 ms timer and
 * a filter on the application's events lead to it. Under X11 the state comes from two library
 * functions looked up by name at run time, and a failure on that path ends as stateUnknown.
 */
#include "platform/framework/gui/CLockKeyIndicators.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#define VT_LOCKKEYS_X11 1
#endif

namespace {

// One reader for the whole process, created at first use. While it is empty, Update asks
// PlatformState instead.
CLockKeyIndicators::Reader& installedReader()
{
    static CLockKeyIndicators::Reader reader;
    return reader;
}

#ifdef VT_LOCKKEYS_X11
// The keyboard extension's named indicators of the X display the program runs on, read
// through the X library that the platform plugin has loaded already (never loaded here).
using XAtom = unsigned long;
using XBool = int;
using InternAtomFn = XAtom (*)(void*, const char*, XBool);
using GetNamedIndicatorFn = XBool (*)(void*, XAtom, int*, XBool*, void*, XBool*);

struct X11Indicators {
    void* display = nullptr;
    InternAtomFn internAtom = nullptr;
    GetNamedIndicatorFn getNamedIndicator = nullptr;

    // Each early return leaves the function pointers null, which read turns into stateUnknown.
    X11Indicators()
    {
#if QT_CONFIG(xcb)
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        display = x11 ? static_cast<void*>(x11->display()) : nullptr;
#endif
        if (!display)
            return;
        // RTLD_NOLOAD yields a handle only when the library is already in the process, and null
        // otherwise.
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib)
            return;
        internAtom = reinterpret_cast<InternAtomFn>(dlsym(lib, "XInternAtom"));
        getNamedIndicator = reinterpret_cast<GetNamedIndicatorFn>(dlsym(lib, "XkbGetNamedIndicator"));
        // Even with RTLD_NOLOAD, dlopen took a reference; this gives back that one alone.
        dlclose(lib); // still loaded by the platform plugin
    }

    CLockKeyIndicators::State read(const char* name) const
    {
        if (!display || !internAtom || !getNamedIndicator)
            return CLockKeyIndicators::stateUnknown;
        // The last argument asks for an existing atom only: a name the X server has not met gives
        // 0, and so stateUnknown, instead of creating the atom.
        const XAtom atom = internAtom(display, name, 1);
        XBool on = 0;
        if (!atom || !getNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return CLockKeyIndicators::stateUnknown;
        return on ? CLockKeyIndicators::stateOn : CLockKeyIndicators::stateOff;
    }
};
#endif

} // namespace

CLockKeyIndicators::CLockKeyIndicators(QStatusBar* bar) : QObject(bar)
{
    for (int k = 0; k < kKeys; ++k) {
        auto* pane = new QLabel(QString::fromLatin1(Text(Key(k))), bar);
        pane->setObjectName(QStringLiteral("Indicator") + QString::fromLatin1(Text(Key(k))));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // Measured while the label still holds its text; Update may empty it afterwards.
        pane->setMinimumWidth(pane->sizeHint().width() + 8); // the same width on and off
        bar->addPermanentWidget(pane);
        m_aPanes[k] = pane;
    }
    // A filter on the application object sees the events of the other objects too, so key presses
    // are noticed whichever widget has the focus.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(500);
    connect(m_pTimer, &QTimer::timeout, this, &CLockKeyIndicators::Update);
    m_pTimer->start();
    Update();
}

CLockKeyIndicators::~CLockKeyIndicators()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

const char* CLockKeyIndicators::Text(Key key)
{
    switch (key) {
    case keyCaps: return "CAP";
    case keyNum: return "NUM";
    case keyScroll: return "SCRL";
    case kKeys: break;
    }
    return "";
}

CLockKeyIndicators::State CLockKeyIndicators::PlatformState(Key key)
{
#ifdef VT_LOCKKEYS_X11
    // Indexed by Key, so the order must follow the enum.
    static const char* const names[kKeys] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    if (key >= 0 && key < kKeys && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The lookup runs once, at the first call under xcb, and its outcome is kept for the rest
        // of the run.
        static const X11Indicators x11;
        return x11.read(names[key]);
    }
#else
    Q_UNUSED(key);
#endif
    return stateUnknown;
}

CLockKeyIndicators::Reader CLockKeyIndicators::SetReader(Reader reader)
{
    Reader previous = std::move(installedReader());
    // The move left the old reader in an unspecified state, so this assignment is needed even for
    // an empty reader. The panes change at their next Update, not here.
    installedReader() = std::move(reader);
    return previous;
}

void CLockKeyIndicators::Update()
{
    const Reader& reader = installedReader();
    for (int k = 0; k < kKeys; ++k) {
        const State state = reader ? reader(Key(k)) : PlatformState(Key(k));
        QLabel* pane = m_aPanes[k];
        // Only stateOff empties the label. An unknown state keeps the text and is told apart from
        // "on" by the disabled look set below.
        pane->setText(state == stateOff ? QString() : QString::fromLatin1(Text(Key(k))));
        pane->setEnabled(state != stateUnknown);
    }
}

bool CLockKeyIndicators::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        // One update for an event that passes several widgets on its way.
        if (!m_bPending) {
            m_bPending = true;
            // Runs once the event loop is reached again. The flag is cleared before Update, so an
            // event arriving from then on can schedule another one; with this as context, the call
            // is dropped if the object is gone.
            QTimer::singleShot(0, this, [this] {
                m_bPending = false;
                Update();
            });
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
