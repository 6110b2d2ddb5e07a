#pragma once
// The properties of one cell. A cell sets only some properties itself (its
// property flags); the grid fills the rest from its default cell when it draws.
#include "platform/grid/UGDefines.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

class CUGCell {
public:
    CUGCell() = default;
    CUGCell(const CUGCell& other);
    CUGCell& operator=(const CUGCell& other);
    CUGCell(CUGCell&&) noexcept = default;
    CUGCell& operator=(CUGCell&&) noexcept = default;
    ~CUGCell() = default;

    // Removes every property.
    void ClearAll() { *this = CUGCell(); }
    unsigned int GetPropertyFlags() const { return m_flags; }
    bool IsPropertySet(unsigned int flag) const { return (m_flags & flag) != 0; }
    void ClearProperty(unsigned int flag);
    // Takes every property that other sets over this cell's.
    void MergeFrom(const CUGCell& other);

    // Text and number share the value: a number is shown with its decimals in the
    // user's number format, and a text is read as the number it starts with.
    void SetText(const QString& text);
    QString GetText() const;
    void SetNumber(double number);
    double GetNumber() const;
    int GetDataType() const { return m_dataType; }
    void SetNumberDecimals(int decimals);
    int GetNumberDecimals() const { return m_decimals; }

    void SetLabelText(const QString& text);
    const QString& GetLabelText() const { return Rare().label; }
    void SetMask(const QString& mask);
    const QString& GetMask() const { return Rare().mask; }

    // Font: an index into the grid's font table (AddFont).
    void SetFont(int index);
    int GetFont() const { return m_font; }
    void SetAlignment(short alignment);
    short GetAlignment() const { return m_alignment; }
    void SetBorder(short border);
    short GetBorder() const { return m_border; }
    void SetBorderColor(const QColor& color);
    const QColor& GetBorderColor() const { return Rare().borderColor; }

    void SetTextColor(const QColor& color);
    const QColor& GetTextColor() const { return Rare().textColor; }
    void SetBackColor(const QColor& color);
    const QColor& GetBackColor() const { return m_backColor; }
    void SetHTextColor(const QColor& color);
    const QColor& GetHTextColor() const { return Rare().hTextColor; }
    void SetHBackColor(const QColor& color);
    const QColor& GetHBackColor() const { return Rare().hBackColor; }

    void SetReadOnly(int readOnly);
    int GetReadOnly() const { return m_readOnly; }
    // The user value of a cell; the tables mark their kinds of value cells with it.
    void SetParam(long param);
    long GetParam() const { return m_param; }
    void SetCellType(int index);
    int GetCellType() const { return m_cellType; }
    void SetCellTypeEx(long style);
    long GetCellTypeEx() const { return Rare().cellTypeEx; }
    void SetBitmap(const QImage& bitmap);
    const QImage& GetBitmap() const { return Rare().bitmap; }

    // Reading a number from text: leading blanks and a sign, digits, the user's or
    // the '.' decimal separator; reading stops at the first other character.
    static double ParseNumber(const QString& text);
    static QString FormatNumber(double number, int decimals);

private:
    // Properties that few cells set live apart, so a table of many cells stays small.
    struct RareProperties {
        QString label;
        QString mask;
        QColor borderColor{0, 0, 0};
        QColor textColor{0, 0, 0};
        QColor hTextColor{255, 255, 255};
        QColor hBackColor{0, 120, 215};
        QImage bitmap;
        double number = 0.0;
        long cellTypeEx = 0;
    };
    const RareProperties& Rare() const { return m_rare ? *m_rare : Unset(); }
    RareProperties& RareForWrite();
    // The properties of o that f names.
    void Take(const CUGCell& o, unsigned int f);
    static const RareProperties& Unset();

    QString m_text;
    long m_param = 0;
    std::unique_ptr<RareProperties> m_rare;
    QColor m_backColor{255, 255, 255};
    unsigned int m_flags = 0;
    int m_cellType = 0;
    int m_font = -1;
    short m_alignment = 0;
    short m_border = 0;
    signed char m_decimals = -1; // -1 to 15
    unsigned char m_dataType = UGCELLDATA_STRING;
    unsigned char m_readOnly = 0;
};
