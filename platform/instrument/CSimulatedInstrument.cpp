/*
 * Answers text commands from state kept under one mutex. The public setters prepare that state;
 * Call logs a command, waits, applies injected failures and fixed replies, and passes the rest to
 * answer, which picks the action by verb or whole text. The private helpers run with the mutex
 * already held; it is not recursive, so they must not call a public method that locks it. With a
 * room, a start draws one complete take, and later report commands only read it; without a room
 * the levels come from a formula.
 */
#include "platform/instrument/CSimulatedInstrument.h"

#include "platform/meastool/CInstrumentSetupFile.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/instrument/CSimulatedServer.h"

namespace {
const QString kOk = QStringLiteral("OK");
const QString kError = QStringLiteral("ERROR");

// Selects three formats at once: the fixed band range, the "E" before the later reverberation
// tokens, and the two-byte profile file.
bool flaggedType(int type) { return type == 1 || type == 9; }

QString number(double v, int decimals) { return QString::number(v, 'f', decimals); }
} // namespace

CSimulatedInstrument::CSimulatedInstrument() = default;

std::shared_ptr<CSimulatedInstrument> CSimulatedInstrument::Laboratory(int callDelayMs)
{
    // CreateServer calls shared_from_this, so the object has to be owned by a shared_ptr.
    auto instrument = std::make_shared<CSimulatedInstrument>();
    instrument->SetMemAvail(QStringLiteral("{4000000}"));
    instrument->SetRoom(CSimulatedRoom());
    instrument->SetRealTimeStatus(true);
    instrument->SetCallDelay(callDelayMs);
    return instrument;
}

std::unique_ptr<IInstrumentServer> CSimulatedInstrument::CreateServer()
{
    std::lock_guard lock(m_mutex);
    // Counted before the check, so refused creations are included.
    ++m_nCreations;
    if (m_bCreationFails)
        return nullptr;
    return std::make_unique<CSimulatedServer>(shared_from_this());
}

// Takes the mutex twice: once to log the command and read the delay, once to answer. Between the
// two another connection may get in, so the order of the log can differ from the order of the
// answers.
bool CSimulatedInstrument::Call(const QString& command, QString& reply, bool& connected)
{
    int delay = 0;
    {
        std::lock_guard lock(m_mutex);
        // Logged before any failure is decided, so the log holds failed calls too.
        m_log.append(command);
        delay = m_nDelayMs;
    }
    // Sleeps with the mutex released; otherwise one slow call would hold up the other connections
    // and the setters.
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::lock_guard lock(m_mutex);
    // A failed call leaves reply and connected untouched. While SetFailAlways is on, the
    // FailNextCalls count still runs down.
    if (m_bFailAlways || m_nFailNext > 0) {
        if (m_nFailNext > 0)
            --m_nFailNext;
        ++m_nFailedCalls;
        return false;
    }
    // A fixed reply bypasses answer, so the command has no effect of its own: with a reply set for
    // "Start", no measurement begins.
    if (auto it = m_replies.constFind(command); it != m_replies.constEnd()) {
        reply = it.value();
        // Any reply other than "ok" marks the server object as not connected.
        if (command.startsWith(QStringLiteral("SetConnection ")))
            connected = reply.toLower() == QStringLiteral("ok");
        return true;
    }
    reply = answer(command, connected);
    return true;
}

// The verb is the text before the first blank, the argument everything after it. Some commands are
// matched by verb, others by their whole text, so the order of the tests and the exact spelling
// both matter.
QString CSimulatedInstrument::answer(const QString& command, bool& connected)
{
    const qsizetype blank = command.indexOf(QLatin1Char(' '));
    const QString verb = blank < 0 ? command : command.left(blank);
    const QString argument = blank < 0 ? QString() : command.mid(blank + 1);

    // The verbs down to the connection check are answered for an unconnected server object as
    // well. An empty argument here also ends an existing connection.
    if (verb == QStringLiteral("SetConnection")) {
        connected = !argument.isEmpty();
        return connected ? kOk : kError;
    }
    if (verb == QStringLiteral("getserverversion"))
        return QStringLiteral("Simulated server 1.0");
    if (verb == QStringLiteral("GetErrors") || verb == QStringLiteral("GetMsg"))
        return kOk;
    if (verb == QStringLiteral("autodetectserial"))
        return m_sAutodetect;
    if (verb == QStringLiteral("disconnect")) {
        connected = false;
        return kOk;
    }
    if (!connected)
        return kError;

    if (verb == QStringLiteral("GetVer"))
        return m_sVersion;
    // Whole texts are compared, case included, so another mode name falls through to "ERROR".
    if (command == QStringLiteral("SetMode buildingacoustics") || command == QStringLiteral("SetMode environmental")
        || command == QStringLiteral("SetMeasurementMode REV") || command == QStringLiteral("SetMeasurementMode LEVTIME")
        || command == QStringLiteral("setbamode"))
        return kOk;
    if (verb == QStringLiteral("ApplySetup"))
        return applySetup(argument) ? kOk : kError;
    if (command == QStringLiteral("GetOptions"))
        return m_sOptions;
    if (command == QStringLiteral("GetMemAvail FLASH_VOLUME"))
        return m_sMemAvail;
    if (command == QStringLiteral("GetStatus")) {
        // Measuring time decides here and the poll counter is not touched. When the time is up,
        // the status stored by the start, "E", shows through.
        if (m_bRealTime) {
            if (measuring())
                return QStringLiteral("R");
            m_bRunning = false;
            return m_sStatus;
        }
        // With SetStatusPolls(2) the replies after a start are "R", "R", then "E".
        if (m_nPollsLeft > 0) {
            --m_nPollsLeft;
            return QStringLiteral("R");
        }
        return m_sStatus;
    }
    // The final status "E" is stored at once and stays hidden behind "R" until the time or the
    // polls have run out. In a room the whole take is drawn now, so noise or source changes made
    // after the start do not alter its report.
    if (command == QStringLiteral("Start") || command == QStringLiteral("StartReverb")) {
        m_nPollsLeft = m_nStatusPolls;
        m_sStatus = QStringLiteral("E");
        m_start = std::chrono::steady_clock::now();
        m_bRunning = true;
        if (m_pRoom)
            newTake(command == QStringLiteral("StartReverb"));
        return kOk;
    }
    // Ends the "R" replies at once in both status modes. The take stays valid, so its report can
    // still be read.
    if (command == QStringLiteral("Stop")) {
        m_nPollsLeft = 0;
        m_sStatus = QStringLiteral("S");
        m_bRunning = false;
        return kOk;
    }
    const QString lower = command.toLower();
    if (lower == QStringLiteral("setnoise on") || lower == QStringLiteral("setnoise off")) {
        m_bNoiseOn = lower.endsWith(QStringLiteral(" on"));
        return kOk;
    }
    if (lower == QStringLiteral("setspeaker on") || lower == QStringLiteral("setspeaker off"))
        return kOk;
    if (verb == QStringLiteral("setnoisecharacteristics")) {
        // {type=pinknoiseterz,frequency=1000.0,level=80}
        // Without a frequency it is pink noise in every band.
        QString inner = argument;
        inner.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        // Cleared first, so that a command without a frequency returns to noise in every band. The
        // level, in contrast, keeps its last value when none is given.
        m_nNoiseBand = -1;
        for (const QString& part : inner.split(QLatin1Char(','))) {
            const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
            bool ok = false;
            const double value = part.section(QLatin1Char('='), 1).trimmed().toDouble(&ok);
            // Parts whose value is not a number, such as the type, are skipped.
            if (!ok)
                continue;
            // Band number is ten times the decimal logarithm of the frequency, rounded: 1000 Hz
            // gives 30, and 125 Hz gives 20.97, hence 21.
            if (key == QStringLiteral("frequency") && value > 0.0)
                m_nNoiseBand = static_cast<int>(std::lround(10.0 * std::log10(value)));
            else if (key == QStringLiteral("level"))
                m_dNoiseLevel = value;
        }
        return kOk;
    }
    if (verb == QStringLiteral("SetSensitivity")) {
        // Only arguments starting with "1," are accepted; the number begins at the third
        // character.
        if (!argument.startsWith(QStringLiteral("1,")))
            return kError;
        bool ok = false;
        const double v = argument.mid(2).toDouble(&ok); // C notation
        if (!ok)
            return kError;
        m_dSensitivity = v;
        return kOk;
    }
    if (command == QStringLiteral("GetSensitivity"))
        return number(m_dSensitivity, 1);
    // Both requests read the same take. Whether it holds levels or reverberation times depends on
    // the last start, not on the text of the request.
    if (command == QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}")
        || (verb == QStringLiteral("GetReportData") && argument.startsWith(QStringLiteral("Reverb,0,1,{FRQ_"))))
        return reportReply();
    if (command == QStringLiteral("GetReportInstantData Global,FRQ_F_SPL"))
        return instantReply();
    if (verb == QStringLiteral("GetReverbParameters"))
        return reverbReply();
    if (verb == QStringLiteral("GetCurrentprofile"))
        return writeProfile(argument);
    return kError;
}

int CSimulatedInstrument::firstBand() const { return flaggedType(m_nType) ? 8 : m_nLower; }

int CSimulatedInstrument::lastBand() const { return flaggedType(m_nType) ? 43 : m_nUpper; }

// For each band a token set by SetToken or SetLevel comes first, then the room's take, then the
// formula. For series 2, band 30 the formula gives 30 + 20 + 15, so "E65.0".
QString CSimulatedInstrument::seriesText(int series, int first, int last) const
{
    QStringList tokens;
    for (int b = first; b <= last; ++b) {
        // Series count from 1, the array from 0. The range test is needed because SetBandRange and
        // set-up files store their limits unchecked.
        const QString& fixed = (b >= 0 && b < kBands) ? m_aToken[series - 1][b] : QString();
        if (!fixed.isEmpty())
            tokens.append(fixed);
        else if (m_pRoom)
            tokens.append(roomToken(series, b));
        else
            tokens.append(QStringLiteral("E") + number(30.0 + 10.0 * series + 0.5 * b, 1));
    }
    return tokens.join(QLatin1Char(','));
}

QString CSimulatedInstrument::reportReply() const
{
    // A room instrument that has measured nothing (a server started afresh) has no report.
    if (m_pRoom && !m_bTakeValid)
        return kError;
    return QStringLiteral("{Global,0,1},{{") + seriesText(1, firstBand(), lastBand()) + QStringLiteral("},{")
           + seriesText(2, firstBand(), lastBand()) + QStringLiteral("}}");
}

// Without a room this repeats the tokens of report series 1. With one, each band gets a fresh
// random level, so two requests in a row differ, and tokens set by SetToken are not used.
QString CSimulatedInstrument::instantReply() const
{
    if (!m_pRoom)
        return QStringLiteral("{Global,FRQ_F_SPL},{{") + seriesText(1, firstBand(), lastBand()) + QStringLiteral("}}");
    QStringList tokens;
    for (int b = firstBand(); b <= lastBand(); ++b) {
        const double level = liveLevel(b);
        tokens.append(level < 0.1 ? QStringLiteral("A") : QStringLiteral("E") + number(level, 1));
    }
    return QStringLiteral("{Global,FRQ_F_SPL},{{") + tokens.join(QLatin1Char(',')) + QStringLiteral("}}");
}

// ---- the room

bool CSimulatedInstrument::measuring() const
{
    if (!m_bRunning)
        return false;
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    // The factor 1000LL makes the product 64 bits wide. 15 s with 2 averages gives 30000 ms.
    const auto total = std::chrono::milliseconds(1000LL * std::max(1, m_nDurationS) * std::max(1, m_nAverages));
    return elapsed < total;
}

double CSimulatedInstrument::noiseAt(int band) const
{
    // kNoValue makes AddLevels return the other level unchanged, so silent bands need no special
    // case in the callers.
    if (!m_bNoiseOn)
        return CSimulatedRoom::kNoValue;
    if (m_nNoiseBand < 0 || m_nNoiseBand == band)
        return m_dNoiseLevel;
    return CSimulatedRoom::kNoValue;
}

// Fills both series for all bands from m_random. The same room seed, settings and order of
// commands therefore give the same values again.
void CSimulatedInstrument::newTake(bool reverb)
{
    const CSimulatedRoom& room = *m_pRoom;
    // Only a level start moves on to the next microphone position; a reverberation start leaves
    // the count alone.
    const int position = reverb ? std::max(0, m_nTakes - 1) : m_nTakes++;
    m_bTakeValid = true;
    m_bTakeReverb = reverb;
    // Averaging narrows the spread by the square root of the count: 4 averages halve it.
    const double spread = room.m_dRepetitionSpread / std::sqrt(double(std::max(1, m_nAverages)));
    auto repetition = [&](std::mt19937& g) { return CSimulatedRoom::Gauss(g, spread); };
    auto reverbSpread = [&](std::mt19937& g) { return CSimulatedRoom::Gauss(g, room.m_dReverbSpread); };
    auto peak = [](std::mt19937& g) { return CSimulatedRoom::Gauss(g, 0.5); };
    for (int b = 0; b < kBands; ++b) {
        // The spread is relative to the time: a draw of 0.05 turns 1.2 s into 1.26 s. The two
        // series get separate draws.
        if (reverb) {
            const double t = room.m_aReverbTime[b];
            m_aTake[0][b] = t > 0.0 ? t * (1.0 + reverbSpread(m_random)) : CSimulatedRoom::kNoValue;
            m_aTake[1][b] = t > 0.0 ? t * (1.0 + reverbSpread(m_random)) : CSimulatedRoom::kNoValue;
            continue;
        }
        // Contributions are added as energies, starting from the background, so with the source
        // off the background and any noise remain.
        double level = room.m_aBackground[b] + repetition(m_random);
        if (m_bSourceOn)
            level = CSimulatedRoom::AddLevels(
                level, room.SurfaceLevel(b) + room.PositionOffset(position, b) + repetition(m_random));
        level = CSimulatedRoom::AddLevels(level, noiseAt(b));
        m_aTake[0][b] = level;
        // The second series is at least 3 dB above the first, since the random part enters by its
        // absolute value.
        m_aTake[1][b] = level + 3.0 + std::abs(peak(m_random));
    }
}

// Uses the position of the latest level take. newTake counts up after using the position, so that
// is m_nTakes - 1, or 0 before the first take.
double CSimulatedInstrument::liveLevel(int band) const
{
    const CSimulatedRoom& room = *m_pRoom;
    auto live = [](std::mt19937& g) { return CSimulatedRoom::Gauss(g, 0.5); };
    double level = room.m_aBackground[band] + live(m_random);
    if (m_bSourceOn)
        level = CSimulatedRoom::AddLevels(
            level, room.SurfaceLevel(band) + room.PositionOffset(std::max(0, m_nTakes - 1), band) + live(m_random));
    return CSimulatedRoom::AddLevels(level, noiseAt(band));
}

QString CSimulatedInstrument::roomToken(int series, int band) const
{
    // Without a valid take no stored number may be shown; bands outside the arrays are caught here
    // too.
    if (!m_bTakeValid || band < 0 || band >= kBands)
        return QStringLiteral("A");
    const double value = m_aTake[series - 1][band];
    // Times are written with two decimals and dropped at zero or below; levels get one decimal and
    // are dropped below 0.1.
    if (m_bTakeReverb)
        return value <= 0.0 ? QStringLiteral("A") : QStringLiteral("E") + number(value, 2);
    return value < 0.1 ? QStringLiteral("A") : QStringLiteral("E") + number(value, 1);
}

void CSimulatedInstrument::SetRoom(const CSimulatedRoom& room)
{
    std::lock_guard lock(m_mutex);
    m_pRoom = std::make_unique<CSimulatedRoom>(room);
    // The caller may have changed fields since the room was constructed, so the position offsets
    // are worked out again on this copy.
    m_pRoom->Prepare();
    // The added number keeps these draws apart from the sequence Prepare takes from the bare seed.
    m_random.seed(room.m_nSeed + 7919U);
    // Positions start over, and reports answer "ERROR" until the next start.
    m_nTakes = 0;
    m_bTakeValid = false;
}

bool CSimulatedInstrument::HasRoom() const
{
    std::lock_guard lock(m_mutex);
    return m_pRoom != nullptr;
}

void CSimulatedInstrument::SetSourceOn(bool on)
{
    std::lock_guard lock(m_mutex);
    m_bSourceOn = on;
}

void CSimulatedInstrument::SetRealTimeStatus(bool on)
{
    std::lock_guard lock(m_mutex);
    m_bRealTime = on;
}

// Values below 1 become 1. With a room, the next applied set-up file replaces both.
void CSimulatedInstrument::SetMeasurement(int durationSeconds, int averages)
{
    std::lock_guard lock(m_mutex);
    m_nDurationS = std::max(1, durationSeconds);
    m_nAverages = std::max(1, averages);
}

int CSimulatedInstrument::Takes() const
{
    std::lock_guard lock(m_mutex);
    return m_nTakes;
}

bool CSimulatedInstrument::NoiseOn() const
{
    std::lock_guard lock(m_mutex);
    return m_bNoiseOn;
}

int CSimulatedInstrument::NoiseBand() const
{
    std::lock_guard lock(m_mutex);
    return m_nNoiseBand;
}

// Builds eight tokens per band: six values and two numbers derived from the series. For type 9,
// series 2, band 30 that is "5.01,E5.02,E5.03,E5.04,E5.05,E5.06,21,22". The values come from
// ReverbValue even when a room is set.
QString CSimulatedInstrument::reverbReply() const
{
    QString text = QStringLiteral("{Reverb,2}");
    for (int series = 1; series <= 2; ++series) {
        // Works on a copy, so generated groups are never stored and follow later changes of type
        // or band range.
        QStringList groups = m_aReverbGroups[series - 1];
        if (groups.isEmpty()) {
            for (int b = firstBand(); b <= lastBand(); ++b) {
                QStringList t;
                for (int n = 1; n <= 6; ++n) {
                    const QString v = number(ReverbValue(series, b, n), 2);
                    t.append(flaggedType(m_nType) && n > 1 ? QStringLiteral("E") + v : v);
                }
                t.append(QString::number(10 * series + 1));
                t.append(QString::number(10 * series + 2));
                groups.append(t.join(QLatin1Char(',')));
            }
        }
        text += QStringLiteral(",{{") + groups.join(QStringLiteral("},{")) + QStringLiteral("}}");
    }
    return text;
}

QByteArray CSimulatedInstrument::profileBytes() const
{
    if (!m_profileBytes.isEmpty())
        return m_profileBytes;
    QByteArray out;
    if (flaggedType(m_nType)) {
        // The file starts with 3 zero bytes; each row then has 4 zero bytes and 24 bands of 2
        // bytes, 52 in all. Ten rows make 523 bytes.
        out.append(3, '\0');
        for (int r = 0; r < m_nProfileRows; ++r) {
            out.append(4, '\0');
            // Row 0, band 17 is 60.0 dB: (6000 + 2000) * 1.28 = 10240 is stored. Decoding gives
            // (10240 * 200 + 128) >> 8 = 8000, less 2000, so 6000 hundredths again.
            for (int b = 17; b <= 40; ++b) {
                // the instrument's coding of hundredths of a dB: ((v * 200 + 128) >> 8) - 2000
                const auto v = static_cast<qint16>(std::lround((ProfileLevel(r, b) * 100.0 + 2000.0) * 1.28));
                char le[2];
                qToLittleEndian(v, le);
                out.append(le, 2);
            }
        }
        return out;
    }
    for (int r = 0; r < m_nProfileRows; ++r) {
        for (int b = m_nLower; b <= m_nUpper; ++b) {
            // Steps of 1/2000 dB in 20 bits, written as three bytes, lowest first. 60.0 dB gives
            // 120000, or 0x1D4C0, stored as C0 D4 01. The mask keeps negative levels in two's
            // complement.
            const auto v = static_cast<qint32>(std::lround(ProfileLevel(r, b) * 2000.0)) & 0xFFFFF;
            out.append(char(v & 0xFF));
            out.append(char((v >> 8) & 0xFF));
            out.append(char((v >> 16) & 0xFF));
        }
    }
    return out;
}

QString CSimulatedInstrument::writeProfile(const QString& argument)
{
    const QString suffix = QStringLiteral(",overwrite");
    if (!argument.endsWith(suffix))
        return kError;
    QString folder = argument.left(argument.size() - suffix.size());
    // The command carries doubled backslashes; each pair becomes one before the path is used.
    folder.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // Remembered before the folder is created, so LastProfileFolder also names a folder that could
    // not be made.
    m_sProfileFolder = folder;
    if (!QDir().mkpath(folder))
        return kError;
    // Through FileWrite: a killed server leaves the previous profile whole and no
    // temporary file beside it.
    try {
        FileWrite::Replace(folder + (flaggedType(m_nType) ? QStringLiteral("/Profile.dat") : QStringLiteral("/Profile.qzv")),
                           profileBytes());
    } catch (const CFileException&) {
        return kError;
    }
    return kOk;
}

void CSimulatedInstrument::FailNextCalls(int n)
{
    std::lock_guard lock(m_mutex);
    // Replaces a count still running rather than adding to it; 0 cancels it.
    m_nFailNext = n;
}

void CSimulatedInstrument::SetFailAlways(bool on)
{
    std::lock_guard lock(m_mutex);
    m_bFailAlways = on;
}

void CSimulatedInstrument::SetCreationFails(bool on)
{
    std::lock_guard lock(m_mutex);
    m_bCreationFails = on;
}

void CSimulatedInstrument::SetCallDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_nDelayMs = ms;
}

void CSimulatedInstrument::SetReply(const QString& command, const QString& reply)
{
    std::lock_guard lock(m_mutex);
    m_replies.insert(command, reply);
}

void CSimulatedInstrument::ClearReplies()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

void CSimulatedInstrument::SetInstrumentType(int type)
{
    std::lock_guard lock(m_mutex);
    m_nType = type;
}

void CSimulatedInstrument::SetBandRange(int lower, int upper)
{
    std::lock_guard lock(m_mutex);
    m_nLower = lower;
    m_nUpper = upper;
}

void CSimulatedInstrument::SetAutodetectResult(const QString& result)
{
    std::lock_guard lock(m_mutex);
    m_sAutodetect = result;
}

void CSimulatedInstrument::SetOptions(const QString& options)
{
    std::lock_guard lock(m_mutex);
    m_sOptions = options;
}

void CSimulatedInstrument::SetMemAvail(const QString& reply)
{
    std::lock_guard lock(m_mutex);
    m_sMemAvail = reply;
}

void CSimulatedInstrument::SetVersion(const QString& version)
{
    std::lock_guard lock(m_mutex);
    m_sVersion = version;
}

void CSimulatedInstrument::SetStatusPolls(int n)
{
    std::lock_guard lock(m_mutex);
    // Copied into the running counter by the next start, so a measurement under way keeps its
    // count.
    m_nStatusPolls = n;
}

void CSimulatedInstrument::SetLevel(int series, int band, double value)
{
    // Leaves the locking to SetToken; taking the mutex here as well would deadlock. The resulting
    // token also takes precedence over a room's report value.
    SetToken(series, band, QStringLiteral("E") + number(value, 1));
}

void CSimulatedInstrument::SetToken(int series, int band, const QString& token)
{
    // A series or band outside the arrays is ignored silently.
    if ((series != 1 && series != 2) || band < 0 || band >= kBands)
        return;
    std::lock_guard lock(m_mutex);
    // An empty token brings back the generated value.
    m_aToken[series - 1][band] = token;
}

void CSimulatedInstrument::SetReverbGroups(int series, const QStringList& groups)
{
    if (series != 1 && series != 2)
        return;
    std::lock_guard lock(m_mutex);
    // An empty list brings back the generated groups.
    m_aReverbGroups[series - 1] = groups;
}

void CSimulatedInstrument::SetProfileRows(int rows)
{
    std::lock_guard lock(m_mutex);
    m_nProfileRows = rows < 0 ? 0 : rows;
}

void CSimulatedInstrument::SetProfileBytes(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    // Empty bytes bring back the generated profile.
    m_profileBytes = bytes;
}

QStringList CSimulatedInstrument::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

int CSimulatedInstrument::Creations() const
{
    std::lock_guard lock(m_mutex);
    return m_nCreations;
}

int CSimulatedInstrument::FailedCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_nFailedCalls;
}

double CSimulatedInstrument::Sensitivity() const
{
    std::lock_guard lock(m_mutex);
    return m_dSensitivity;
}

QString CSimulatedInstrument::LastProfileFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_sProfileFolder;
}

void CSimulatedInstrument::ClearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
    // Failed calls restart with the log; creations, takes and applied set-ups keep counting.
    m_nFailedCalls = 0;
}

// Nothing is changed until the file has been read, so after an "ERROR" the earlier set-up remains
// in force.
bool CSimulatedInstrument::applySetup(const QString& argument)
{
    const QString head = QStringLiteral("{filename=");
    const QString tail = QStringLiteral(",novalidation}");
    if (!argument.startsWith(head) || !argument.endsWith(tail))
        return false;
    // The two ends cannot overlap, because the tail starts with a comma and the head contains
    // none.
    const QString path = argument.mid(head.size(), argument.size() - head.size() - tail.size());
    InstrumentSetupValues values;
    if (!CInstrumentSetupFile::Read(path, &values, nullptr))
        return false;
    // The instrument measures what the file says from now on.
    m_nLower = values.lowerBand;
    m_nUpper = values.upperBand;
    // A value at or below the limit leaves the present sensitivity as it is.
    if (values.sensitivity > -499.5)
        m_dSensitivity = values.sensitivity;
    // Without a room, time, averages, noise level and source keep their values. A duration of 15
    // with a delay of 5 gives 20 s; a negative delay counts as 0.
    if (m_pRoom) {
        // The laboratory measures for the file's time and averages, and the operator
        // switches the machine off for a background measurement.
        // In 64 bits: a set-up file's time and delay may each be near the end of int.
        m_nDurationS = int(std::clamp<qint64>(qint64(values.duration) + std::max(0, values.delay), 1, INT_MAX / 1000));
        m_nAverages = std::max(1, values.averages);
        // With -999 in the file the present noise level stays.
        if (values.noiseLevel != -999)
            m_dNoiseLevel = values.noiseLevel;
        // Every other mode switches the source on again, whatever SetSourceOn said before.
        m_bSourceOn = values.measurementMode != 5;
    }
    m_applied = values;
    ++m_nAppliedSetups;
    return true;
}

InstrumentSetupValues CSimulatedInstrument::AppliedSetup() const
{
    std::lock_guard lock(m_mutex);
    return m_applied;
}

int CSimulatedInstrument::AppliedSetups() const
{
    std::lock_guard lock(m_mutex);
    return m_nAppliedSetups;
}
