#pragma once
// One tag of the rich-text markup: "<:" body ">". The body is a letter and
// comma-separated fields, read without regard to case; numbers follow atoi rules.
#include <QChar>
#include <QString>
#include <QStringList>

class CQelMarkupTag {
public:
    static CQelMarkupTag Parse(const QString& body);
    // At text[pos] == '<' and text[pos + 1] == ':' gives the body (up to the next
    // '>', or the rest of the text when none follows) and the position after it.
    static bool Find(const QString& text, qsizetype pos, QString* body, qsizetype* next);
    // Leading blanks, a sign, digits; stops at the first other character; 0 without
    // digits; values beyond the int range are cut to it.
    static int Atoi(const QString& text);

    // Upper-case tag letter; a null character for an empty body.
    QChar GetLetter() const { return m_letter; }
    int GetFieldCount() const { return int(m_fields.size()); }
    bool HasField(int k) const { return k >= 1 && k <= GetFieldCount(); }
    // Field k (from 1), upper-cased; empty when missing.
    QString GetField(int k) const;
    int GetIntField(int k, int missing) const;

private:
    QChar m_letter;
    QStringList m_fields;
};
