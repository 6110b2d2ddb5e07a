/*
 * Stores one cell's properties together with flags that tell which of them the cell sets itself.
 * Each setter writes a value and its flag; MergeFrom and ClearProperty both go through Take, which
 * copies the flagged values and leaves the flags to its caller. Seldom used properties and the
 * number sit in a separate part that is allocated on the first write, and until then reads get
 * shared defaults. Text and number are one property under UGCELL_TEXT_SET, and m_dataType decides
 * which of the two counts.
 */
#include "platform/grid/CUGCell.h"

#include <QLocale>
#include <cmath>

// The rare part is duplicated, so no two cells share one, and a cell without it yields a copy
// without it. A new member has to be added to this list, or copies silently lose it.
CUGCell::CUGCell(const CUGCell& o)
    : m_text(o.m_text), m_param(o.m_param),
      m_rare(o.m_rare ? std::make_unique<RareProperties>(*o.m_rare) : nullptr),
      m_backColor(o.m_backColor), m_flags(o.m_flags), m_cellType(o.m_cellType), m_font(o.m_font),
      m_alignment(o.m_alignment), m_border(o.m_border), m_decimals(o.m_decimals),
      m_dataType(o.m_dataType), m_readOnly(o.m_readOnly)
{
}

// Copies first and then moves the copy in, so a failed allocation leaves this cell as it was.
CUGCell& CUGCell::operator=(const CUGCell& o)
{
    if (this != &o)
        *this = CUGCell(o);
    return *this;
}

// One set of defaults serves every cell without a rare part, which lets getters return references
// without allocating.
const CUGCell::RareProperties& CUGCell::Unset()
{
    static const RareProperties unset;
    return unset;
}

// A new part starts with the same defaults that Unset gives, so creating it to write one property
// does not change how the others read.
CUGCell::RareProperties& CUGCell::RareForWrite()
{
    if (!m_rare)
        m_rare = std::make_unique<RareProperties>();
    return *m_rare;
}

// Taking from a fresh cell puts the defaults back, so getters do not return the old value once the
// flag is gone. The argument may combine several flags.
void CUGCell::ClearProperty(unsigned int flag)
{
    Take(CUGCell(), flag);
    m_flags &= ~flag;
}

// Properties that o does not set keep their value and flag here.
void CUGCell::MergeFrom(const CUGCell& o)
{
    Take(o, o.m_flags);
    m_flags |= o.m_flags;
}

void CUGCell::Take(const CUGCell& o, unsigned int f)
{
    if (!f)
        return;
    // Text, number and data type move together, since GetText and GetNumber pick their source by
    // the type.
    if (f & UGCELL_TEXT_SET) {
        m_text = o.m_text;
        // A text cell's number is never read.
        if (m_rare || (o.m_rare && o.m_dataType == UGCELLDATA_NUMBER))
            RareForWrite().number = o.Rare().number;
        m_dataType = o.m_dataType;
    }
    if (f & UGCELL_NUMBERDEC_SET) m_decimals = o.m_decimals;
    if (f & UGCELL_FONT_SET) m_font = o.m_font;
    if (f & UGCELL_ALIGNMENT_SET) m_alignment = o.m_alignment;
    if (f & UGCELL_BORDERSTYLE_SET) m_border = o.m_border;
    if (f & UGCELL_BACKCOLOR_SET) m_backColor = o.m_backColor;
    if (f & UGCELL_READONLY_SET) m_readOnly = o.m_readOnly;
    if (f & UGCELL_PARAM_SET) m_param = o.m_param;
    if (f & UGCELL_CELLTYPE_SET) m_cellType = o.m_cellType;
    // Has to name every flag whose value lives in RareProperties, or the early return below can
    // skip it. The number is missing here because it is copied with the text above.
    constexpr unsigned int rareFlags = UGCELL_LABEL_SET | UGCELL_MASK_SET | UGCELL_BORDERCOLOR_SET
        | UGCELL_TEXTCOLOR_SET | UGCELL_HTEXTCOLOR_SET | UGCELL_HBACKCOLOR_SET | UGCELL_BITMAP_SET
        | UGCELL_CELLTYPEEX_SET;
    // Without the part on either side both hold the defaults.
    if (!(f & rareFlags) || (!m_rare && !o.m_rare))
        return;
    // If only o lacks the part, this reads the defaults, which is how ClearProperty resets a rare
    // property.
    const RareProperties& from = o.Rare();
    RareProperties& to = RareForWrite();
    if (f & UGCELL_LABEL_SET) to.label = from.label;
    if (f & UGCELL_MASK_SET) to.mask = from.mask;
    if (f & UGCELL_BORDERCOLOR_SET) to.borderColor = from.borderColor;
    if (f & UGCELL_TEXTCOLOR_SET) to.textColor = from.textColor;
    if (f & UGCELL_HTEXTCOLOR_SET) to.hTextColor = from.hTextColor;
    if (f & UGCELL_HBACKCOLOR_SET) to.hBackColor = from.hBackColor;
    if (f & UGCELL_BITMAP_SET) to.bitmap = from.bitmap;
    if (f & UGCELL_CELLTYPEEX_SET) to.cellTypeEx = from.cellTypeEx;
}

// An earlier number may stay in the rare part; with the type set to string it is not read.
void CUGCell::SetText(const QString& text)
{
    m_text = text;
    m_dataType = UGCELLDATA_STRING;
    m_flags |= UGCELL_TEXT_SET;
}

QString CUGCell::GetText() const
{
    if (m_dataType == UGCELLDATA_NUMBER)
        return FormatNumber(Rare().number, m_decimals);
    return m_text;
}

// The number is kept unformatted, so a later change of decimals or locale shows in GetText without
// setting it again.
void CUGCell::SetNumber(double number)
{
    RareForWrite().number = number;
    m_text.clear();
    m_dataType = UGCELLDATA_NUMBER;
    m_flags |= UGCELL_TEXT_SET;
}

double CUGCell::GetNumber() const
{
    if (m_dataType == UGCELLDATA_NUMBER)
        return Rare().number;
    return ParseNumber(m_text);
}

// Clamping keeps the value within the signed char: 20 becomes 15, and -5 becomes -1, which stands
// for the shortest form.
void CUGCell::SetNumberDecimals(int decimals)
{
    m_decimals = static_cast<signed char>(qBound(-1, decimals, 15));
    m_flags |= UGCELL_NUMBERDEC_SET;
}

// Setters raise the flag even when the value equals the default, so such a value still wins in
// MergeFrom. Those that use RareForWrite allocate the rare part.
void CUGCell::SetLabelText(const QString& text) { RareForWrite().label = text; m_flags |= UGCELL_LABEL_SET; }
void CUGCell::SetMask(const QString& mask) { RareForWrite().mask = mask; m_flags |= UGCELL_MASK_SET; }
void CUGCell::SetFont(int index) { m_font = index; m_flags |= UGCELL_FONT_SET; }
void CUGCell::SetAlignment(short alignment) { m_alignment = alignment; m_flags |= UGCELL_ALIGNMENT_SET; }
void CUGCell::SetBorder(short border) { m_border = border; m_flags |= UGCELL_BORDERSTYLE_SET; }
void CUGCell::SetBorderColor(const QColor& c) { RareForWrite().borderColor = c; m_flags |= UGCELL_BORDERCOLOR_SET; }
void CUGCell::SetTextColor(const QColor& c) { RareForWrite().textColor = c; m_flags |= UGCELL_TEXTCOLOR_SET; }
void CUGCell::SetBackColor(const QColor& c) { m_backColor = c; m_flags |= UGCELL_BACKCOLOR_SET; }
void CUGCell::SetHTextColor(const QColor& c) { RareForWrite().hTextColor = c; m_flags |= UGCELL_HTEXTCOLOR_SET; }
void CUGCell::SetHBackColor(const QColor& c) { RareForWrite().hBackColor = c; m_flags |= UGCELL_HBACKCOLOR_SET; }
// Reduced to 0 or 1 before it goes into an unsigned char, where 256 would otherwise turn into 0.
void CUGCell::SetReadOnly(int readOnly) { m_readOnly = readOnly ? 1 : 0; m_flags |= UGCELL_READONLY_SET; }
void CUGCell::SetParam(long param) { m_param = param; m_flags |= UGCELL_PARAM_SET; }
void CUGCell::SetCellType(int index) { m_cellType = index; m_flags |= UGCELL_CELLTYPE_SET; }
void CUGCell::SetCellTypeEx(long style) { RareForWrite().cellTypeEx = style; m_flags |= UGCELL_CELLTYPEEX_SET; }
void CUGCell::SetBitmap(const QImage& bitmap) { RareForWrite().bitmap = bitmap; m_flags |= UGCELL_BITMAP_SET; }

double CUGCell::ParseNumber(const QString& text)
{
    const QChar userDecimal = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
    QString digits;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == '-' || text.at(i) == '+'))
        digits.append(text.at(i++));
    bool seenPoint = false;
    // Collects at most 64 characters, sign and separator included.
    for (; i < n && digits.size() < 64; ++i) {
        const QChar c = text.at(i);
        // The first separator, of either kind, is the decimal point and a second one ends the
        // number: "1.234,5" reads as 1.234 where the user's separator is a comma.
        if (c >= '0' && c <= '9')
            digits.append(c);
        else if (!seenPoint && (c == userDecimal || c == '.')) {
            digits.append('.');
            seenPoint = true;
        } else
            break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Text without digits, such as "" or "-", fails to convert and gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString CUGCell::FormatNumber(double number, int decimals)
{
    QLocale locale;
    // ParseNumber stops at a group separator, so "1,234" would read back as 1 where the comma
    // groups digits.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Negative decimals give the shortest text that still identifies the number; otherwise the
    // count is fixed, so 2.5 with two decimals has the digits 2.50.
    if (decimals < 0)
        return locale.toString(number, 'g', QLocale::FloatingPointShortest);
    return locale.toString(number, 'f', decimals);
}
