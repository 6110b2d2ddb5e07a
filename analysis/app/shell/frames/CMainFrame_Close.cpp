// Start-up showing, the saved layout and the orderly close of the program.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "platform/framework/profile/CProfile.h"

namespace {
const QString kGeometry = QStringLiteral("Geometry");
const QString kTreeBarWidth = QStringLiteral("TreeBarWidth");
// The bars as named values, each applied through the frame's own calls: where the bar
// is (Left, Right, Top, Bottom; the tree bar also Floating), its size across its dock,
// whether it is shown. Qt's own state bytes are not read back: their reader trusts the
// numbers in them (a dock position out of range crashed every start).
const QString kTreeBarArea = QStringLiteral("TreeBarArea");
const QString kTreeBarHeight = QStringLiteral("TreeBarHeight");
const QString kTreeBarFloat = QStringLiteral("TreeBarFloat"); // x, y, width, height
const QString kTreeBarShown = QStringLiteral("TreeBarShown");
const QString kToolBarArea = QStringLiteral("ToolBarArea");
const QString kToolBarShown = QStringLiteral("ToolBarShown");
const QString kStatusBarShown = QStringLiteral("StatusBarShown");
const QStringList kLayoutValues = {kGeometry, kTreeBarArea, kTreeBarHeight, kTreeBarFloat, kTreeBarShown,
                                   kToolBarArea, kToolBarShown, kStatusBarShown};
// Written before a layout is applied and removed after: a start that ends in between
// leaves it, and the next start drops that layout instead of applying it again.
const QString kRestoring = QStringLiteral("LayoutRestoring");
// The layout of earlier versions (Qt's state bytes and their check): never applied,
// removed by the next save of the layout.
const QString kOldState = QStringLiteral("State");
const QString kOldCheck = QStringLiteral("LayoutCheck");

// Sizes a bar may take; anything else is the default.
constexpr int kMinBarSize = 40;
constexpr int kMaxBarSize = 20000;

QString section() { return QString::fromLatin1(CMainFrame::kLayoutSection); }

struct AreaName {
    Qt::DockWidgetArea dock;
    Qt::ToolBarArea tool;
    const char* name;
};
constexpr AreaName kAreas[] = {
    {Qt::LeftDockWidgetArea, Qt::LeftToolBarArea, "Left"},
    {Qt::RightDockWidgetArea, Qt::RightToolBarArea, "Right"},
    {Qt::TopDockWidgetArea, Qt::TopToolBarArea, "Top"},
    {Qt::BottomDockWidgetArea, Qt::BottomToolBarArea, "Bottom"},
};
const char* const kFloating = "Floating";

const AreaName* areaNamed(const QString& name)
{
    for (const AreaName& a : kAreas)
        if (name.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QString nameOf(Qt::DockWidgetArea area)
{
    for (const AreaName& a : kAreas)
        if (a.dock == area)
            return QLatin1String(a.name);
    return QLatin1String(kAreas[0].name);
}

QString nameOf(Qt::ToolBarArea area)
{
    for (const AreaName& a : kAreas)
        if (a.tool == area)
            return QLatin1String(a.name);
    return QLatin1String(kAreas[2].name);
}

// A stored size, or 0 when there is none that a bar can take.
int barSize(const CProfile& profile, const QString& entry)
{
    const int n = profile.GetProfileInt(section(), entry, 0);
    return n >= kMinBarSize && n <= kMaxBarSize ? n : 0;
}

// 1 or 0 as stored, -1 for none.
int shown(const CProfile& profile, const QString& entry)
{
    const int n = profile.GetProfileInt(section(), entry, -1);
    return n == 0 || n == 1 ? n : -1;
}

// A floating bar's place, when it lies on a screen with a size a bar can take. It is held
// to the available area of the screen it lies most on, below a title of nTitle pixels:
// a stored 20000 x 20000 took 1.6 GB at every start, and a bar whose title lies off the
// screen cannot be dragged back.
bool floatRect(const CProfile& profile, int nTitle, QRect* rect)
{
    const QStringList parts = profile.GetProfileString(section(), kTreeBarFloat).split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || std::abs(v[i]) > kMaxBarSize)
            return false;
    }
    if (v[2] < kMinBarSize || v[3] < kMinBarSize)
        return false;
    const QRect stored(v[0], v[1], v[2], v[3]);
    QRect area;
    qint64 nMost = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->availableGeometry().intersected(stored);
        if (const qint64 n = qint64(part.width()) * part.height(); n > nMost) {
            nMost = n;
            area = screen->availableGeometry();
        }
    }
    if (nMost == 0)
        return false;
    area.setTop(area.top() + std::min(nTitle, area.height() / 2));
    QRect r(stored.topLeft(), stored.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    *rect = r;
    return true;
}
} // namespace

void CMainFrame::ShowAtStartup()
{
    switch (m_app.GetShowMode()) {
    case CVantoraApp::showNormal:
        // Only a start by the user brings back the layout the user left.
        RestoreLayout();
        show();
        break;
    case CVantoraApp::showJobNormal:
        show();
        break;
    case CVantoraApp::showJobMinimized:
        setAttribute(Qt::WA_ShowWithoutActivating);
        showMinimized();
        break;
    }
}

void CMainFrame::SaveLayout()
{
    CProfile& profile = m_app.Profile();
    profile.BeginBatch();
    profile.WriteProfileString(section(), kGeometry, QString::fromLatin1(saveGeometry().toBase64()));
    const bool bFloating = m_wndTreeBar->isFloating();
    const Qt::DockWidgetArea area = dockWidgetArea(m_wndTreeBar);
    profile.WriteProfileString(section(), kTreeBarArea, bFloating ? QLatin1String(kFloating) : nameOf(area));
    if (bFloating) {
        const QRect r = m_wndTreeBar->geometry();
        profile.WriteProfileString(section(), kTreeBarFloat,
                                   QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    } else {
        profile.DeleteProfileEntry(section(), kTreeBarFloat);
    }
    // The width is the bar's on the left or right; at the top or bottom its height.
    if (bFloating || area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        profile.WriteProfileInt(section(), kTreeBarWidth, m_wndTreeBar->GetBarWidth());
    else if (m_wndTreeBar->isVisible())
        profile.WriteProfileInt(section(), kTreeBarHeight, m_wndTreeBar->height());
    profile.WriteProfileInt(section(), kTreeBarShown, m_wndTreeBar->isHidden() ? 0 : 1);
    profile.WriteProfileString(section(), kToolBarArea, nameOf(toolBarArea(m_wndToolBar)));
    profile.WriteProfileInt(section(), kToolBarShown, m_wndToolBar->isHidden() ? 0 : 1);
    profile.WriteProfileInt(section(), kStatusBarShown, statusBar()->isHidden() ? 0 : 1);
    profile.DeleteProfileEntry(section(), kOldState);
    profile.DeleteProfileEntry(section(), kOldCheck);
    profile.EndBatch();
}

bool CMainFrame::RestoreLayout()
{
    CProfile& profile = m_app.Profile();
    m_wndTreeBar->SetBarWidth(profile.GetProfileInt(section(), kTreeBarWidth, CTreeDlg::kDefaultWidth));
    const QStringList entries = profile.GetProfileEntries(section());
    const auto holds = [&entries](const QString& entry) { return entries.contains(entry, Qt::CaseInsensitive); };
    if (holds(kRestoring)) {
        // The last start ended while it applied this layout: it is dropped, and the
        // close of this start saves the layout it leaves.
        profile.BeginBatch();
        for (const QString& entry : kLayoutValues)
            profile.DeleteProfileEntry(section(), entry);
        profile.DeleteProfileEntry(section(), kRestoring);
        profile.EndBatch();
        return false;
    }
    if (std::none_of(kLayoutValues.begin(), kLayoutValues.end(), holds))
        return false;
    profile.WriteProfileInt(section(), kRestoring, int(QCoreApplication::applicationPid()));

    bool ok = true;
    const QByteArray geometry = QByteArray::fromBase64(profile.GetProfileString(section(), kGeometry).toLatin1());
    if (!geometry.isEmpty())
        ok = restoreGeometry(geometry);

    const QString sTreeArea = profile.GetProfileString(section(), kTreeBarArea);
    QRect floating;
    if (sTreeArea.compare(QLatin1String(kFloating), Qt::CaseInsensitive) == 0 && floatRect(profile, m_wndTreeBar->style()->pixelMetric(QStyle::PM_TitleBarHeight), &floating)) {
        m_wndTreeBar->setFloating(true);
        m_wndTreeBar->setGeometry(floating);
    } else if (const AreaName* area = areaNamed(sTreeArea)) {
        m_wndTreeBar->setFloating(false);
        addDockWidget(area->dock, m_wndTreeBar);
        if (const int nHeight = barSize(profile, kTreeBarHeight);
            nHeight > 0 && (area->dock == Qt::TopDockWidgetArea || area->dock == Qt::BottomDockWidgetArea))
            resizeDocks({m_wndTreeBar}, {nHeight}, Qt::Vertical);
        else
            m_wndTreeBar->SetBarWidth(profile.GetProfileInt(section(), kTreeBarWidth, CTreeDlg::kDefaultWidth));
    } else {
        ok = ok && sTreeArea.isEmpty();
    }
    if (const AreaName* area = areaNamed(profile.GetProfileString(section(), kToolBarArea)))
        addToolBar(area->tool, m_wndToolBar);
    const std::pair<QWidget*, const QString*> bars[] = {
        {m_wndTreeBar, &kTreeBarShown}, {m_wndToolBar, &kToolBarShown}, {statusBar(), &kStatusBarShown}};
    for (const auto& [bar, entry] : bars)
        if (const int n = shown(profile, *entry); n >= 0)
            bar->setVisible(n == 1);

    profile.DeleteProfileEntry(section(), kRestoring);
    return ok;
}

bool CMainFrame::OnClose()
{
    if (m_bClosed)
        return true;
    // A job asks nobody: it has saved what it could, and its close saves nothing more.
    if (!m_app.HasAutoJob() && !m_app.SaveModified())
        return false;
    // Also after a job, which only skipped its restore; a refused job writes nothing.
    if (!m_app.IsJobRefused())
        SaveLayout();
    hide();
    // The windows go before their projects.
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        delete window;
    m_app.Projects().CloseAll();
    m_wndTreeBar->ClearTree();
    m_bClosed = true;
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}
