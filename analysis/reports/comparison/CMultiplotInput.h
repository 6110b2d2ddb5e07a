#pragma once
// The value cells of the comparison table by graph type: reverberation times (type 1)
// in s, two decimals; levels (every other type) in dB, one decimal, without sign, not 0
// and at most 199.9. What is typed or pasted is read whole (CValueCellRules): a zero or
// an empty text is no value.
class CValueCellRules;

class CMultiplotInput {
public:
    static constexpr int kReverbType = 1;

    static bool IsReverb(int nGraphType) { return nGraphType == kReverbType; }
    static const CValueCellRules& Rules(int nGraphType);
    // Decimals shown: 2 for reverberation times, else 1.
    static int Decimals(int nGraphType);
};
