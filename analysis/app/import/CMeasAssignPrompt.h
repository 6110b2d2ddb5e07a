#pragma once
// The Measurement Assignment dialog shown modally over a parent window.
#include "analysis/app/import/IMeasAssignPrompt.h"

class QWidget;

class CMeasAssignPrompt : public IMeasAssignPrompt {
public:
    explicit CMeasAssignPrompt(QWidget* pParent = nullptr) : m_pParent(pParent) {}

    bool DoModal(CMeasAssignChoice& choice) override;

private:
    QWidget* m_pParent;
};
