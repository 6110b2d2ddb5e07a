#pragma once
// The logic of the options page "Reverberation Time Import". Its radio buttons, from 0
// in the order the page shows them: 0 "Secondary (T15/T20)", 1 "Primary (T30)", 2 "AUTO
// (Primary preferred to secondary)"; -1 is none. The setting m_nReverbImport: 0 primary,
// 1 secondary, 2 automatic. The page stores only once it was created, that is shown.
class CRevCalcValues {
public:
    static int ButtonOfChoice(int nChoice);
    static int ChoiceOfButton(int nButton);

    void Init(int nReverbImport);
    void OnKillActive(int nButton) { m_nChoice = ChoiceOfButton(nButton); }
    // OK: the checked button into *pReverbImport; nothing when the page was never shown.
    void Store(int nButton, int* pReverbImport) const;

    int m_nChoice = 2;
    bool m_bCreated = false;
};
