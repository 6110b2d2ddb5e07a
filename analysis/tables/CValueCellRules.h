#pragma once
// The text rules of one kind of editable band cell of a measurement group: which keys go
// in while typing, how the text shows when the cell is entered, and what the commit
// stores when the cell is left.
#include <QString>

#include "analysis/model/document/ValueLimits.h"

class CValueCellRules {
public:
    virtual ~CValueCellRules() = default;

    // Whether the key may go into such a cell at all.
    virtual bool IsValueKey(unsigned int key, QChar decimal) const = 0;
    // Whether the key (8 is Backspace) goes into the editor's text; next is the text it
    // leaves there.
    virtual bool AcceptsKey(const QString& text, const QString& next, unsigned int key, QChar decimal) const = 0;
    // The text completed to the form the table shows.
    virtual QString Complete(const QString& text, QChar decimal) const = 0;
    // The text the commit stores; false when the text is no value the cell takes (the
    // commit then refuses it, naming Limits, and the cell keeps its value).
    virtual bool Normalize(const QString& text, QChar decimal, QString* normalized) const = 0;
    // The values such a cell holds.
    virtual const ValueLimits::Range& Limits() const = 0;
    // The number of a normalized text; the no-value marker for an empty one.
    virtual double ToNumber(const QString& normalized, QChar decimal) const = 0;
};
