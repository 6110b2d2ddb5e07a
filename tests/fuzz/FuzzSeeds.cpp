/*
 * Builds the starting inputs of the fuzz targets, mostly by letting the programs' own writers,
 * simulated instruments and devices produce them, and partly from text laid out by hand. SeedsOf
 * picks the builders by target name and puts a target's header bytes in front where it reads some;
 * SeededTargets lists the same names, and the two must be changed together. Most builders work on
 * local objects or a temporary folder. The window layout seed swaps the current profile and the
 * application's root folder for a while, and the killed save forks the process.
 */
#include "tests/fuzz/FuzzSeeds.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

#include <QApplication>

#include "analysis/app/shell/application/CSettingsProfile.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "platform/framework/files/CAppFolders.h"
#include "analysis/app/shell/application/CShellSettings.h"
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/CWorkspaceCopy.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "control/shell/CMireldaSettings.h"
#include "platform/devices/CSimulatedDevice.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/instrument/CSimulatedServer.h"
#include "platform/instrument/CSocketServer.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "control/instrument/CReverbProfileFile.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/profile/CIniFile.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/recfile/CRecFileWriter.h"
#include "tests/analysis/model/QelFileFixture.h"
#include "tests/platform/workbook/WorkbookFixture.h"
#include "tests/fuzz/FuzzCommitFolder.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/files/FileWriteParts.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vt::fuzz {

namespace {

// Greek, Latin-1 and Chinese letters in one text, which a writer that narrows to Latin-1 could not
// keep.
const QString kUnicode = QStringLiteral("\u0394 \u03A9 \u00FC \u5317\u4EAC");

// Makes one measured spectrum whose title and time follow from the level, so sets of different
// levels are told apart and the bytes are the same on each run. Level 60 gets a time 60 seconds
// after the fixed base, level 61 one second later.
QPowerData levelSet(int mode, double level, int filter = 0)
{
    QPowerData d(filter);
    d.m_MeasSetup.SetMeasurementMode(mode);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(1, 1);
    // Filter 0 fills the 31 bands 13 to 43, another filter the 10 bands 5 to 14. With level 60 and
    // filter 0 the values rise from 61.3 to 64.3.
    for (int b = filter == 0 ? 13 : 5; b <= (filter == 0 ? 43 : 14); ++b)
        d.m_Spectrum.InsertSpecLine(b, level + 0.1 * b, 1, QSpectrum::MS_MEASURED);
    d.m_Spectrum.SetTitle(QStringLiteral("M %1").arg(level));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + qint64(level * 1000), Qt::UTC);
    return d;
}

// With 3 measurements the surface list gets levels 60, 61 and 62, and the background list gets one
// set at 30. With 0 neither list is added to, which leaves the project as its constructor made it
// apart from the names and the standard.
QByteArray projectArchive(bool unicode, int measurements)
{
    CVantoraDoc doc;
    doc.m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
    doc.m_sProjectName = unicode ? kUnicode : QStringLiteral("Pump");
    doc.m_ReportInfo.m_sClient = unicode ? kUnicode : QStringLiteral("Client");
    for (int i = 0; i < measurements; ++i)
        doc.GetList(CVantoraDoc::LIST_SURFACE)->AddTail(levelSet(CMeasSetup::MODE_SURFACE, 60.0 + i));
    if (measurements > 0)
        doc.GetList(CVantoraDoc::LIST_BACKGROUND)->AddTail(levelSet(CMeasSetup::MODE_BACKGROUND, 30.0));
    CArchive ar(CArchive::store);
    doc.Serialize(ar);
    return ar.data();
}

// Makes a control program data set of either kind. A reverberation set uses both channels and
// stores its spectrum as primary and secondary; a level set uses channel 1 and stores it as Leq
// and maximum.
QMeasCtrlData ctrlData(int mode, bool reverb, const QString& title)
{
    QMeasCtrlData d;
    CMeasSetup setup;
    setup.SetMeasurementMode(mode);
    setup.SetActivateChannel(reverb ? CMeasSetup::CHANNEL_BOTH : 1);
    setup.SetLowerFreq(13);
    setup.SetUpperFreq(43);
    d.SetMeasSetup(setup);
    d.SetTitle(title);
    d.SetEquipmentArray({QStringLiteral("Analyser"), title});
    QSpectrum s(reverb ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL);
    // Times run from 1.13 to 1.43 and levels from 63 to 93 over the bands, so a value read into
    // the wrong band shows.
    for (int b = 13; b <= 43; ++b)
        s.InsertSpecLine(b, reverb ? 1.0 + 0.01 * b : 50.0 + b, 1, QSpectrum::MS_MEASURED);
    if (reverb) {
        d.SetSpecPrim(s, 1);
        d.SetSpecSec(s, 2);
    } else {
        d.SetSpecLeq(s, 1);
        d.SetSpecMax(s, 1);
    }
    // A fixed time, since the current one would change the seed with each run.
    d.SetTime(QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC));
    return d;
}

// Level and reverberation sets take turns, starting with a level set under the Unicode title. The
// slots outnumber the data sets by one: 3 sets give the slots used, deleted, used, used. With n at
// 0 both lists stay empty.
CMeasListFile::Contents ctrlContents(int n)
{
    CMeasListFile::Contents c;
    for (int i = 0; i < n; ++i) {
        c.dataSets.append(ctrlData(i % 2 ? CMeasSetup::MODE_REVERB : CMeasSetup::MODE_SURFACE, i % 2 == 1,
                                   i == 0 ? kUnicode : QStringLiteral("Hall Level Surface #%1").arg(i + 1)));
        c.slotUsed.append(true);
        if (i == 0)
            c.slotUsed.append(false); // a deleted slot
    }
    return c;
}

QByteArray recFile(bool reverb)
{
    // The level file comes ready from the test fixture; only the reverberation file is put
    // together below.
    if (!reverb)
        return qeltest::levelFile({1, 2}).ToBytes();
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 3;
    w.Data().m_aVersion = {3, 12};
    // A reference into the writer, so the setup and the object added through it are part of what
    // ToBytes writes.
    CRecChannel& c = w.AddChannel(1);
    qeltest::fillSetup(c);
    // Set after fillSetup, so that this mode holds whatever the fixture filled in.
    c.m_nMeasMode = 3;
    qeltest::addReverbObject(c, {CFunction(4, 0, 1)}, 2, {});
    return w.ToBytes();
}

// The quoting is the caller's choice and applies to the whole file, while job selects which
// sections are written. Both sets of values hold quotation marks, the characters on which the
// quoting rules matter most.
QByteArray iniBytes(CIniFile::Quoting quoting, bool job)
{
    CIniFile ini(quoting);
    if (job) {
        ini.SetValue(QStringLiteral("Settings"), QStringLiteral("Standard"), QStringLiteral("3"));
        ini.SetValue(QStringLiteral("Settings"), QStringLiteral("Filter"), QStringLiteral("0"));
        ini.SetValue(QStringLiteral("Files"), QStringLiteral("File1"), QStringLiteral("C:\\DATA\\PUMP.QZK"));
        // A decimal comma, as opposed to the point in the Range value of the settings.
        ini.SetValue(QStringLiteral("Report"), QStringLiteral("Temperature"), QStringLiteral("21,5"));
        ini.SetValue(QStringLiteral("Report"), QStringLiteral("Client"), QStringLiteral("\"Quellmark\""));
    } else {
        ini.SetValue(QStringLiteral("Options"), QStringLiteral("DataPath"), QStringLiteral("/home/lab/data"));
        // Leading and trailing blanks, a line break, a tab and quotation marks in one value: a
        // line-based file can give these back only if its writer escapes or quotes them.
        ini.SetValue(QStringLiteral("Options"), QStringLiteral("Remark"), QStringLiteral(" two\nlines\t\"quoted\" "));
        ini.SetValue(QStringLiteral("Recent File List"), QStringLiteral("File1"), kUnicode + QStringLiteral(".vqa"));
        ini.SetValue(QStringLiteral("Look"), QStringLiteral("Range"), QStringLiteral("60.5"));
    }
    return ini.ToBytes();
}

// Header bytes of the instrument and profile targets (see FuzzSetup.h).
QByteArray setupHead(int kind, int typeIndex, int lower, int upper, int active, int channel)
{
    QByteArray b;
    // The order in the braces is the order of the header bytes. Each number is cut to one byte, so
    // callers have to stay within 0 to 255.
    for (int v : {kind, typeIndex, lower, upper, active, channel})
        b.append(char(v));
    return b;
}

// Asks two simulated instruments for three kinds of reply, which gives up to six seeds, each with
// the header that describes the instrument it came from.
QList<Seed> instrumentReplies()
{
    QList<Seed> out;
    const struct {
        // The header carries this index, while the simulation is given the type itself. They
        // happen to be equal for both entries here, but must not be mixed up when one is added.
        int typeIndex; // into {0, 1, 9, 4}
        int type;
    } instruments[] = {{0, 0}, {1, 1}};
    for (const auto& i : instruments) {
        auto sim = std::make_shared<CSimulatedInstrument>();
        sim->SetInstrumentType(i.type);
        // The same bands, 13 to 43, go into the header below; change both together, or the header
        // no longer describes the reply.
        sim->SetBandRange(13, 43);
        sim->SetToken(1, 20, QStringLiteral("M78.0"));
        sim->SetToken(2, 21, QStringLiteral("A"));
        const struct {
            int kind;
            const char* command;
        } replies[] = {{0, "GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}"},
                       {1, "GetReportInstantData Global,FRQ_F_SPL"},
                       {2, "GetReverbParameters {FRQ_RT(p),FRQ_RT(s)}"}};
        for (const auto& r : replies) {
            QString reply;
            bool connected = true;
            // A call that the simulation refuses gives no seed, rather than a header with nothing
            // behind it.
            if (!sim->Call(QString::fromLatin1(r.command), reply, connected))
                continue;
            out.append({QStringLiteral("reply-%1-type%2").arg(r.kind).arg(i.type),
                        setupHead(r.kind, i.typeIndex, 13, 43, 1, 1) + reply.toLatin1()});
        }
    }
    return out;
}

// Here the instrument's answer is a file and not the reply text: the command makes the simulation
// write its profile into a folder, and the seed is read back from there before the temporary
// folder goes.
QList<Seed> decayProfiles()
{
    QList<Seed> out;
    QTemporaryDir dir;
    const struct {
        int form; // 0 Profile.dat, 1 Profile.qzv
        int typeIndex;
        int type;
    } forms[] = {{0, 1, 1}, {1, 0, 0}};
    for (const auto& f : forms) {
        auto sim = std::make_shared<CSimulatedInstrument>();
        sim->SetInstrumentType(f.type);
        sim->SetBandRange(17, 40);
        sim->SetProfileRows(6);
        // A folder for each form, so that the second instrument does not find the first one's file
        // there.
        const QString folder = dir.filePath(QStringLiteral("p%1").arg(f.form));
        QString reply;
        bool connected = true;
        sim->Call(QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite"), reply, connected);
        // Instrument type 1 is expected to write the .dat form and type 0 the .qzv form; if the
        // expected name is not there, that seed is left out.
        QFile file(folder + QLatin1Char('/')
                   + QString::fromLatin1(f.form == 0 ? mirelda::CReverbProfileFile::kDatName : mirelda::CReverbProfileFile::kQzvName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        out.append({QStringLiteral("profile-%1").arg(f.form), setupHead(f.form, f.typeIndex, 17, 40, 1, 1) + file.readAll()});
    }
    return out;
}

QList<Seed> templates(const QString& templatesDir)
{
    // The two smallest templates keep the corpus small.
    QFileInfoList files = QDir(templatesDir).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Size | QDir::Reversed);
    QList<Seed> out;
    // Sorting by size puts the largest file first and Reversed turns that round. With fewer than
    // two templates mid gives what there is, and the workbooks made below are still added.
    for (const QFileInfo& info : files.mid(0, 2)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            out.append({info.fileName(), file.readAll()});
    }
    // Texts that grow from cell to cell: joined four times a cell with & and with
    // CONCATENATE, and four cells that each join the one before 2000 times.
    const QString x16 = QStringLiteral("=\"xxxxxxxxxxxxxxxx\"");
    QStringList amp{x16}, concatenate{x16};
    for (int k = 1; k < 24; ++k) {
        // Names the cell before this one, four to a row: k = 1 gives A1, k = 4 gives D1, k = 5
        // gives A2 and k = 23 gives C6.
        const QString cell = QString(QChar('A' + (k - 1) % 4)) + QString::number((k - 1) / 4 + 1);
        // Each cell is four times as long as the one before, so from 16 characters the last of the
        // 24 cells would reach 16 times 4 to the power of 23, about 10 to the power of 15, out of
        // a workbook of a few short formulas.
        amp.append(QStringLiteral("=%1&%1&%1&%1").arg(cell));
        concatenate.append(QStringLiteral("=CONCATENATE(%1,%1,%1,%1)").arg(cell));
    }
    QStringList joins{x16};
    // The formulas land in B1, C1 and D1, each built on its left neighbour: 32,000 characters,
    // then 64 million, then 128 thousand million.
    for (const char* cell : {"A1", "B1", "C1"}) {
        QStringList operands;
        for (int i = 0; i < 2000; ++i)
            operands.append(QLatin1String(cell));
        joins.append(QLatin1Char('=') + operands.join(QLatin1Char('&')));
    }
    for (const auto& [name, lines] : {std::pair{"doubling-text", amp}, std::pair{"doubling-concatenate", concatenate},
                                      std::pair{"joins-2000", joins}})
        out.append({QLatin1String(name), vt::test::MinimalWorkbook({QString::fromUtf8(vt::test::CellLinesSheetData(lines))})});
    return out;
}

// A measurement text block of analysis software over bands 13 to 43 (lines 8, 15, 17,
// 22, 24, 25 and 28 carry the fields), two measurements; the cell byte in front.
QByteArray textBlock()
{
    QStringList lines;
    // Filler for all 29 lines first, so that the fields below can be set by index, counted from 0,
    // and the lines between them keep their places.
    for (int i = 0; i < 29; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    lines[1] = QStringLiteral("Partial\tYes");
    const int bands = 31;
    // Gives the label and then 62 tab-separated fields, measurement by measurement: columns 1 to
    // 31 are the bands of the first, 32 to 62 those of the second.
    auto fields = [&](const QString& label, auto field) {
        QString line = label;
        for (int m = 0; m < 2; ++m)
            for (int b = 0; b < bands; ++b)
                line += QLatin1Char('\t') + field(m, b);
        return line;
    };
    lines[8] = fields(QStringLiteral("Date"), [](int m, int) { return QStringLiteral("12.03.2024 10:11:%1").arg(10 + m); });
    lines[15] = fields(QStringLiteral("Title"), [](int m, int) { return QStringLiteral("Fan %1").arg(m); });
    lines[17] = QStringLiteral("Unit\tPa");
    lines[22] = QStringLiteral("Filter\t3\t3");
    // One entry for each of the 31 bands; the two lines below index it by band, so its length has
    // to match.
    const double hz[] = {20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
                         1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    // The band edges are the centre times 0.89 and 1.12, so the 1000 Hz band runs from 890 Hz to
    // 1120 Hz.
    lines[24] = fields(QStringLiteral("Lower"), [&](int, int b) { return QString::number(hz[b] * 0.89) + QStringLiteral(" Hz"); });
    lines[25] = fields(QStringLiteral("Upper"), [&](int, int b) { return QString::number(hz[b] * 1.12) + QStringLiteral(" Hz"); });
    lines[28] = QStringLiteral("Values");
    for (int m = 0; m < 2; ++m)
        for (int b = 0; b < bands; ++b)
            lines[28] += QLatin1Char('\t') + QString::number(0.02 + 0.001 * b + m);
    // Ends the line in a tab, so that a split by tabs yields one empty field after the last value.
    lines[28] += QLatin1Char('\t');
    return QByteArray(1, char(8 * 2 + 5)) + (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// A profile as each program writes its settings at exit.
QByteArray writtenProfile(bool mirelda)
{
    // The folder is removed when the function returns, so the file is read into memory before
    // that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    {
        CProfile profile(path, QString());
        if (mirelda) {
            // The parameter has the same name as the namespace; in front of :: only namespaces and
            // types are looked up, so this still means the namespace.
            mirelda::CMireldaSettings settings;
            settings.SetEquipment({QStringLiteral("Microphone"), kUnicode});
            settings.SaveSettings(profile);
        } else {
            CAppSettings settings;
            CShellSettings shell;
            CReportInfo info(true);
            info.m_sClient = kUnicode;
            CSettingsProfile::Save(profile, settings, shell, info);
        }
        // Writes the values out before the file is opened for reading; the block around it also
        // ends the profile's life first.
        profile.Flush();
    }
    QFile file(path);
    // Empty when the file cannot be read, which the replay test reports as an empty seed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the instrument server program sends back, frame after frame, for a few calls
// as its connection loop answers them.
QByteArray serverFrames(const QStringList& commands)
{
    // One server answers all the commands in turn, so an earlier call can affect the reply to a
    // later one, as on a real connection.
    CSimulatedServer server(CSimulatedInstrument::Laboratory(0));
    QByteArray out;
    for (const QString& command : commands) {
        QString reply;
        const bool ok = server.SendCommand(command, reply);
        // The payload is one byte, 1 for done or 0 for refused, followed by the reply text. A
        // refused command thus still yields a frame, which the "refused" seed relies on.
        out += SocketFrame::Encode(QByteArray(1, ok ? 1 : 0) + reply.toUtf8());
    }
    return out;
}

// Request frames as Mirelda's end of the connection writes them.
QByteArray requestFrames(const QStringList& commands)
{
    QByteArray out;
    for (const QString& command : commands)
        out += SocketFrame::Encode(command.toUtf8());
    return out;
}

// The simulated boom's and multiplexer's replies with their line end.
QList<Seed> deviceReplies()
{
    QList<Seed> out;
    const struct {
        CSimulatedDevice::Kind kind;
        CSimulatedDevice::Behaviour behaviour;
        const char* command;
        const char* name;
    } replies[] = {{CSimulatedDevice::Kind::Boom, CSimulatedDevice::Behaviour::Normal, "IDENTIFY", "boom-identify"},
                   {CSimulatedDevice::Kind::Boom, CSimulatedDevice::Behaviour::Normal, "START", "boom-start"},
                   {CSimulatedDevice::Kind::Multiplexer, CSimulatedDevice::Behaviour::Normal, "CHANNEL 99", "mux-range"},
                   {CSimulatedDevice::Kind::Multiplexer, CSimulatedDevice::Behaviour::Normal, "HELLO", "mux-unknown"},
                   {CSimulatedDevice::Kind::Multiplexer, CSimulatedDevice::Behaviour::Garbage, "IDENTIFY", "mux-garbage"}};
    for (const auto& r : replies) {
        // A new device for each reply, so that a command such as START leaves no trace in the next
        // one.
        CSimulatedDevice device(r.kind);
        device.SetBehaviour(r.behaviour);
        out.append({QString::fromLatin1(r.name), device.Answer(QString::fromLatin1(r.command)).toLatin1() + "\r\n"});
    }
    return out;
}

// The layout the main frame saves at exit, in the form of the window state target:
// the geometry's length in two bytes, the geometry, the named values of the bars. Without a GUI
// application (vt_fuzz_seeds) there is no frame, and the seed is empty.
QList<Seed> windowStates()
{
    // The frame needs widgets, which a plain core application cannot create. The two zero bytes
    // stand for a geometry of length 0 with no values after it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {{QStringLiteral("none"), QByteArray(2, '\0')}};
    QTemporaryDir dir;
    CAppFolders::SetRoot(dir.path());
    CProfile profile{QString(), QString()};
    // Kept so that it can be put back: the profile set below is a local object, and the current
    // one must not point to it after the return.
    CProfile* previous = &CProfile::Current();
    CProfile::SetCurrent(&profile);
    QByteArray seed;
    {
        CVantoraApp app;
        CMainFrame frame(app);
        // If the frame cannot be created, the seed stays empty, but the profile and the root
        // folder are still put back.
        if (frame.Create()) {
            frame.SaveLayout();
            const QString section = QString::fromLatin1(CMainFrame::kLayoutSection);
            const QByteArray geometry = QByteArray::fromBase64(profile.GetProfileString(section, QStringLiteral("Geometry")).toLatin1());
            QByteArray values;
            // The geometry is already in front as raw bytes, decoded from Base64, so it is left
            // out of the name=value lines.
            for (const QString& entry : profile.GetProfileEntries(section))
                if (entry != QLatin1String("Geometry"))
                    values += (entry + QLatin1Char('=') + profile.GetProfileString(section, entry) + QLatin1Char('\n')).toUtf8();
            // High byte first: a geometry of 300 bytes gives 1 and 44. Two bytes hold lengths up
            // to 65535.
            seed = QByteArray(1, char(geometry.size() / 256)) + QByteArray(1, char(geometry.size() % 256)) + geometry + values;
        }
    }
    // Comes after the inner block, so the frame and the application are destroyed while the
    // profile they worked with is still the current one.
    CProfile::SetCurrent(previous);
    CAppFolders::SetRoot(QString());
    return {{QStringLiteral("saved"), seed}};
}

// The workspace's copy of a project with its measurements, as Copy puts it on the
// clipboard.
QByteArray workspaceCopy()
{
    // A single surface measurement at level 61 with the Unicode client name, so the text goes
    // through UTF-8 with characters of several bytes.
    CPowerDataList list;
    list.AddTail(levelSet(CMeasSetup::MODE_SURFACE, 61.0));
    CReportInfo info(true);
    info.m_sClient = kUnicode;
    const CCalc calc;
    return CWorkspaceCopy::Text(list, &info, &calc).toUtf8();
}

// Only names the members; none of them has to exist for an index to be written.
CProjectIndex index(const QStringList& suffixes, const QString& title)
{
    CProjectIndex i;
    i.m_aSuffixes = suffixes;
    i.m_sTitle = title;
    return i;
}

// The record that a save of the folder of the commit record target leaves when it is
// killed before its first rename: a save that rewrites .001 and the index, adds .004 and
// removes .003; or the first save of that project file, whose files were not there.
QByteArray g_killAtRecord;
// Forks a child that runs a real save and ends itself as soon as the commit record is on disk,
// then reads the record that is left. A failure on the way gives an empty result, not a partial
// record.
QByteArray killedSaveRecord(bool firstSave)
{
    namespace cf = commitfolder;
    QTemporaryDir dir;
    if (!dir.isValid() || !cf::Lay(dir.path()))
        return {};
    const QString project = dir.path() + QStringLiteral("/out/") + QLatin1String(cf::kProject);
    // Lay has put the old files there; without them the save finds nothing to replace. The .002
    // link stays in both cases.
    if (firstSave)
        for (const char* suffix : {"", ".001", ".003"})
            QFile::remove(project + QLatin1String(suffix));
    const QString record = FileWrite::CommitRecordPath(project);
    // Held in a global because the hook below captures nothing, and set before the fork so that
    // the child has it in its copy of the memory.
    g_killAtRecord = QFile::encodeName(record);
    const pid_t child = ::fork();
    if (child == 0) {
        FileWrite::Parts::g_commitStep = [] {
            // The hook acts only once the record exists; earlier steps pass. _exit runs no
            // destructors, so the child neither tidies up the batch nor removes the temporary
            // folder that the parent still has to read.
            if (::access(g_killAtRecord.constData(), F_OK) == 0)
                ::_exit(0);
        };
        try {
            // While the batch lives, the removal and the replacements are gathered under this
            // record; the index, with the empty suffix, is handed over last.
            FileWrite::Batch batch(record);
            if (!firstSave)
                batch.Remove(project + QStringLiteral(".003"));
            for (const char* suffix : {".001", ".004", ""})
                FileWrite::Replace(project + QLatin1String(suffix), cf::NewBytes(QLatin1String(cf::kProject) + QLatin1String(suffix)));
            batch.Commit();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    // Status 0 comes only from the hook. A save that threw, or ran to its end without the hook
    // acting, leaves through status 1, and a child ended by a signal fails WIFEXITED. After a
    // failed fork waitpid is not reached.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    QFile f(record);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records that the files of that folder do not show to be a save's, with their "end" line:
// one whose files are neither all new nor all old (member 1 waits with its new bytes, but
// its second name is gone; member 3's temporary holds other bytes than it names), and a
// completion of the new index, which names .004, a member not there.
QByteArray craftedRecord(const QByteArray& lines)
{
    // The checksum covers this first line as well as the put lines, but not the "end" line that
    // carries it. These records are therefore whole in form, and only the files around them
    // contradict them.
    const QByteArray body = "commit record 2 forward\n" + lines;
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}
QByteArray putLine(const char* suffix, const char* backup, bool existed, const QByteArray& bytes)
{
    // For ".001" with backup ".~9" and its new bytes, the line reads: put, pump-job.vqa.001, the
    // same with .~1, the same with .~9, 1, 20 and the hash. The 20 is the length of "new
    // pump-job.vqa.001". An empty backup suffix is written as a slash.
    const QByteArray name = QByteArray(commitfolder::kProject) + suffix;
    return "put " + name + ' ' + name + ".~1 " + (*backup ? name + backup : QByteArray("/")) + ' ' + (existed ? '1' : '0') +
           ' ' + QByteArray::number(bytes.size()) + ' ' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}
QByteArray staleRecord()
{
    namespace cf = commitfolder;
    // LayTemporaries gives the .~1 file of .001 the bytes hashed here, so that line matches. For
    // .003 it writes "new pump-job.vqa.003", which has neither the size nor the hash of the text
    // named here.
    return craftedRecord(putLine(".001", ".~9", true, cf::NewBytes(QLatin1String(cf::kProject) + QLatin1String(".001"))) +
                         putLine(".003", "", true, "member 3 as that save wrote it"));
}
QByteArray completionWithoutAMember()
{
    namespace cf = commitfolder;
    // The empty suffix makes this a line for the index itself, with no backup. Its temporary
    // matches the record, but the index it holds names .004, which Lay does not create.
    return craftedRecord(putLine("", "", true, cf::NewBytes(QLatin1String(cf::kProject))));
}

} // namespace

// The replay test compares this list with the registered targets, so a new target needs its name
// here and a branch in SeedsOf.
QStringList SeededTargets()
{
    return {QStringLiteral("project_archive"), QStringLiteral("member_file"),     QStringLiteral("project_file"),
            QStringLiteral("measurement_file"), QStringLiteral("xlsx_template"),  QStringLiteral("mirelda_document"),
            QStringLiteral("drag_drop_file"),   QStringLiteral("settings_file"),  QStringLiteral("job_file"),
            QStringLiteral("text_block"),       QStringLiteral("instrument_reply"), QStringLiteral("decay_profile"),
            QStringLiteral("vantora_job_values"), QStringLiteral("mirelda_setup_profile"),
            QStringLiteral("instrument_socket"), QStringLiteral("device_reply"),  QStringLiteral("comparison_paste"),
            QStringLiteral("result_paste"),     QStringLiteral("report_paste"),   QStringLiteral("tree_paste"),
            QStringLiteral("window_state"),     QStringLiteral("instrument_request"), QStringLiteral("import"),
            QStringLiteral("commit_record")};
}

// Builds the seeds anew on each call, with the writers running each time. The templates folder
// matters only to xlsx_template.
QList<Seed> SeedsOf(const QString& target, const QString& templatesDir)
{
    // "heads" has no measurements, only what a new document brings along; "three" adds surface and
    // background measurements under Unicode names.
    if (target == QLatin1String("project_archive"))
        return {{QStringLiteral("heads"), projectArchive(false, 0)}, {QStringLiteral("three"), projectArchive(true, 3)}};
    if (target == QLatin1String("member_file"))
        // "long" passes the 64 KB at which the member's writer writes through to the file.
        return {{QStringLiteral("compound"), CCompoundFile::Build(projectArchive(true, 2))},
                {QStringLiteral("bare"), projectArchive(false, 1)},
                {QStringLiteral("long"), CCompoundFile::Build(projectArchive(false, 20))}};
    if (target == QLatin1String("project_file"))
        return {{QStringLiteral("two"), index({QStringLiteral(".001"), QStringLiteral(".002")}, QStringLiteral("Pump.vqa")).ToBytes()},
                {QStringLiteral("unicode"), index({QStringLiteral(".1000")}, kUnicode).ToBytes()}};
    if (target == QLatin1String("measurement_file"))
        return {{QStringLiteral("level"), recFile(false)}, {QStringLiteral("reverb"), recFile(true)}};
    if (target == QLatin1String("xlsx_template"))
        return templates(templatesDir);
    // The empty document has no data sets and no slots; the other has three sets and a deleted
    // slot among them.
    if (target == QLatin1String("mirelda_document"))
        return {{QStringLiteral("empty"), CMeasListFile::ToBytes(CMeasListFile::kindDocument, {})},
                {QStringLiteral("three"), CMeasListFile::ToBytes(CMeasListFile::kindDocument, ctrlContents(3))}};
    if (target == QLatin1String("drag_drop_file"))
        return {{QStringLiteral("one"), CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, ctrlContents(1))},
                {QStringLiteral("two"), CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, ctrlContents(2))}};
    if (target == QLatin1String("settings_file"))
        return {{QStringLiteral("settings"), iniBytes(CIniFile::Quoting::Escaped, false)},
                {QStringLiteral("vantora"), writtenProfile(false)},
                {QStringLiteral("mirelda"), writtenProfile(true)}};
    if (target == QLatin1String("job_file")) {
        // Windows quoting, as for the job beside it; the values are backslash paths and numbers
        // kept as text.
        CIniFile measurement(CIniFile::Quoting::Windows);
        measurement.SetValue(QStringLiteral("MeasSetup"), QStringLiteral("m_nInstrumentType"), QStringLiteral("1"));
        measurement.SetValue(QStringLiteral("MeasSetup"), QStringLiteral("m_Com"), QStringLiteral("3"));
        measurement.SetValue(QStringLiteral("MuxSetup"), QStringLiteral("m_nType"), QStringLiteral("10"));
        measurement.SetValue(QStringLiteral("Equipment"), QStringLiteral("NumOfItems"), QStringLiteral("2"));
        measurement.SetValue(QStringLiteral("Equipment"), QStringLiteral("Line01"), QStringLiteral("Microphone"));
        measurement.SetValue(QStringLiteral("Settings"), QStringLiteral("m_sSaveFile"), QStringLiteral("C:\\DATA\\RUN.MQD"));
        return {{QStringLiteral("job"), iniBytes(CIniFile::Quoting::Windows, true)},
                {QStringLiteral("measurement_job"), measurement.ToBytes()}};
    }
    if (target == QLatin1String("text_block"))
        return {{QStringLiteral("text-block"), textBlock()},
                // A title onto the first measurement's title cell, values down its column.
                {QStringLiteral("title"), QByteArray(1, char(5)) + QByteArray("Fan \xE5\x8C\x97\xE4\xBA\xAC\n")},
                {QStringLiteral("values"), QByteArray(1, char(8 * 3 + 5)) + QByteArray("61.5\n62,5\n63\n-1\n")},
                {QStringLiteral("groups"), QByteArray(1, char(5)) + QByteArray("Band\tS\tN\nLp\t1\t4\n100\t60.1\t2\n")}};
    if (target == QLatin1String("instrument_reply"))
        return instrumentReplies();
    if (target == QLatin1String("decay_profile"))
        return decayProfiles();
    if (target == QLatin1String("vantora_job_values"))
        // As the examples' job gives them, an octave project, and one of ISO 3747.
        return {{QStringLiteral("third-octave"),
                 "[Settings]\r\nm_sSaveFile=p.vqa\r\n[Report]\r\nm_nStandard=1\r\nm_nFilter=0\r\nm_nLowerFreq=20\r\n"
                 "m_nUpperFreq=40\r\nm_nEnvCorrType=1\r\nm_nShape=3\r\nm_dRefBox_l1=1.2\r\nm_dTestRoom_Length=15.0\r\n"
                 "m_dTemperature=21,5\r\nm_dHumidity=45.0\r\n"},
                {QStringLiteral("octave"), "[Report]\nm_nStandard=3\nm_nFilter=1\nm_nLowerFreq=6\nm_nUpperFreq=13\n"},
                {QStringLiteral("iso3747"), "[Report]\nm_nStandard=8\nm_nEnvCorrType=0\nm_dDeltaLf=7.5\nm_nShape=7\n"}};
    if (target == QLatin1String("mirelda_setup_profile"))
        return {{QStringLiteral("profile"),
                 "[MeasSetup]\nm_nInstrumentType=9\nm_nLowerFreq=13\nm_nUpperFreq=40\nm_nMeasurementTime=15\n"
                 "m_nDelay=2\nm_nNbrsOfMeas=3\nm_dSensMic1=50.2\n[BoomSetup]\nm_nType=1\n[MuxSetup]\nm_nType=10\n"}};
    // The first seed is three frames in a row, so a reader has to find where one ends and the next
    // begins; the second asks for a command made up to be refused.
    if (target == QLatin1String("instrument_socket"))
        return {{QStringLiteral("calls"), serverFrames({QStringLiteral("GetVersion"), QStringLiteral("GetStatus"),
                                                        QStringLiteral("GetReportInstantData Global,FRQ_F_SPL")})},
                {QStringLiteral("refused"), serverFrames({QStringLiteral("NoSuchCommand")})}};
    if (target == QLatin1String("device_reply"))
        return deviceReplies();
    // The "too-long" seed begins with a good frame, so that the connection has already answered
    // once when it meets the four bytes 7f ff ff ff, with nothing behind them.
    if (target == QLatin1String("instrument_request"))
        // Requests as Mirelda's connection sends them, in arrivals of 7 bytes; a frame too long.
        return {{QStringLiteral("calls"), QByteArray(1, char(6)) + requestFrames({QStringLiteral("SetConnection USB"),
                                                                                  QStringLiteral("GetVer"), QStringLiteral("Start"),
                                                                                  QStringLiteral("GetStatus"),
                                                                                  QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}")})},
                {QStringLiteral("too-long"), QByteArray(1, char(255)) + requestFrames({QStringLiteral("GetVer")})
                                                 + QByteArray::fromHex("7fffffff")}};
    if (target == QLatin1String("import"))
        // The first byte picks the project and the kind of file (see fuzz_import.cpp).
        return {{QStringLiteral("third-octave"), QByteArray(1, char(0)) + CMeasListFile::ToBytes(CMeasListFile::kindDocument, ctrlContents(3))},
                {QStringLiteral("octave"), QByteArray(1, char(1)) + CMeasListFile::ToBytes(CMeasListFile::kindDocument, ctrlContents(3))},
                {QStringLiteral("iso3741"), QByteArray(1, char(2)) + CMeasListFile::ToBytes(CMeasListFile::kindDocument, ctrlContents(2))},
                {QStringLiteral("comparison-drop"), QByteArray(1, char(7)) + CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, ctrlContents(2))}};
    // The paste targets: header bytes that pick standard and cell, then the text.
    if (target == QLatin1String("comparison_paste"))
        return {{QStringLiteral("values"), QByteArray(1, char(4 * 3 + 1)) + QByteArray("61.5\n62,5\n63\n")},
                {QStringLiteral("title"), QByteArray(1, char(1)) + QByteArray("Fan \xE5\x8C\x97\xE4\xBA\xAC\n")},
                {QStringLiteral("columns"), QByteArray(1, char(4 * 2 + 1)) + QByteArray("Hz\tM 1\tM 2\n\t#1\t#2\n100\t60.1\t61\n")}};
    // The length 3 is given because the header holds a zero byte, at which the plain constructor
    // would stop after one byte.
    if (target == QLatin1String("result_paste"))
        return {{QStringLiteral("remarks"), QByteArray("\x01\x00\x33", 3) + QByteArray("Remarks:\r\nsecond line\tend")}};
    // "walk" moves down 18 empty lines and one column to the right before its only value, so the
    // paste has to step over many cells.
    if (target == QLatin1String("report_paste"))
        return {{QStringLiteral("text"), QByteArray("\x01\x08\x05") + QByteArray("Line 1\r\nLine 2\tend")},
                {QStringLiteral("walk"), QByteArray("\x01\x08\x04") + QByteArray(18, '\n') + QByteArray("\t99.9")}};
    // What comes back depends on the running application: the saved layout with widgets, otherwise
    // the two zero bytes.
    if (target == QLatin1String("window_state"))
        return windowStates();
    // The first two records come from real saves that were cut off, the other two are written by
    // hand with a valid checksum.
    if (target == QLatin1String("commit_record"))
        return {{QStringLiteral("killed-save"), killedSaveRecord(false)},
                {QStringLiteral("killed-first-save"), killedSaveRecord(true)},
                {QStringLiteral("files-changed-since"), staleRecord()},
                {QStringLiteral("completion-of-an-index-whose-member-is-not-there"), completionWithoutAMember()}};
    // The first byte tells the two forms apart: 0 before a list of file addresses, 1 before the
    // workspace's own copy text.
    if (target == QLatin1String("tree_paste"))
        return {{QStringLiteral("files"), QByteArray(1, char(0)) + QByteArray("file:///tmp\r\nfile:///nowhere/PUMP.QZK\r\n")},
                {QStringLiteral("copy"), QByteArray(1, char(1)) + workspaceCopy()}};
    // An unknown name gives an empty list, which the replay test counts as a failure for a
    // registered target.
    return {};
}

} // namespace vt::fuzz
