#include "platform/meastool/MeasTime.h"

#include <QByteArray>
#include <QTimeZone>

#include "platform/framework/archive/CArchive.h"

namespace {

// The system zone; one that keeps one offset at all times, without daylight time (UTC
// and other fixed offsets), as that fixed offset: it gives every time the same date,
// time and offset, where the system zone works its rule out again for each time.
QTimeZone systemZone()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid() || zone.hasDaylightTime())
        return zone;
    const int offset = zone.standardTimeOffset(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    const auto keeps = [&](const QDateTime& at) {
        return zone.offsetFromUtc(at) == offset && zone.standardTimeOffset(at) == offset
               && !zone.isDaylightTime(at);
    };
    const QDateTime first(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC);
    for (const QTimeZone::OffsetData& t : zone.transitions(first, last))
        if (t.offsetFromUtc != offset || t.standardTimeOffset != offset || t.daylightTimeOffset != 0)
            return zone;
    for (const int year : {1, 1800, 1900, 1950})
        if (!keeps(QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC)))
            return zone;
    for (int year = 1970; year <= 2100; ++year)
        for (const int month : {1, 7})
            if (!keeps(QDateTime(QDate(year, month, 1), QTime(0, 0), Qt::UTC)))
                return zone;
    const QTimeZone fixed(offset);
    return fixed.isValid() ? fixed : zone;
}

// The local zone, looked up again only when TZ changes: QDateTime's local-time conversion
// has the C library check the zone file on every call, which dominates loading a project.
const QTimeZone& localZone()
{
    thread_local QByteArray tzOfZone;
    thread_local QTimeZone zone;
    thread_local bool made = false;
    QByteArray tz = qgetenv("TZ");
    if (!made || tz != tzOfZone) {
        zone = systemZone();
        tzOfZone = std::move(tz);
        made = true;
    }
    return zone;
}

} // namespace

QString DateToStr(const CTime& time, bool bWithTime)
{
    if (!time.isValid())
        return QString();
    return time.toString(bWithTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                   : QStringLiteral("yyyy-MM-dd"));
}

void WriteTime(CArchive& ar, const CTime& time)
{
    if (!time.isValid()) {
        ar << static_cast<BYTE>(0);
        return;
    }
    const quint64 ms = static_cast<quint64>(time.toMSecsSinceEpoch());
    ar << static_cast<BYTE>(1) << static_cast<DWORD>(ms & 0xFFFFFFFFu)
       << static_cast<DWORD>(ms >> 32);
}

CTime ReadTime(CArchive& ar)
{
    BYTE valid = 0;
    ar >> valid;
    if (valid == 0)
        return CTime();
    if (valid != 1)
        ar.ThrowArchive(CArchiveException::badIndex);
    DWORD low = 0, high = 0;
    ar >> low >> high;
    const qint64 ms = static_cast<qint64>((static_cast<quint64>(high) << 32) | low);
    const QTimeZone& zone = localZone();
    return zone.isValid() ? QDateTime::fromMSecsSinceEpoch(ms, zone)
                          : QDateTime::fromMSecsSinceEpoch(ms);
}
