#pragma once
// Property keys that the chart interprets, and the codes of its actions, graph types,
// grid kinds and text flags. Keys not listed here are kept and read back unchanged.
namespace ChartProp {

enum Key : int {
    PlotMetrics = 65,    // [0..7], read only (see CChartMetrics)
    Action = 519,        // an ActionCode; reads back the last one
    GraphStyle = 528,
    GraphTitle = 529,    // text drawn centred above the plot; blanks draw nothing
    GraphType = 530,     // GT_BAR or GT_LINE
    OutputFile = 532,    // path of the picture that ACT_WRITE writes (.png: PNG, else SVG)
    NumPoints = 540,     // 0 .. CChart::kMaxPoints
    NumSets = 541,       // 0 .. CChart::kMaxSets
    LinePatternOn = 544, // 1: LineAttr gives the line pattern of each set
    LineWidthOn = 550,   // 1: LineAttr gives the line width of each set
    Annotate = 566,      // 1: the owner draws its annotation whenever the chart is drawn
    TextColor = 575,     // colour index of annotation texts
    BarGap = 644,        // free space between bars, percent of a band step
    MissingValue = 656,  // data at or below this value is not drawn
    Background = 901,    // [0] colour index of the picture's background
    ColorData = 902,     // [i] colour index: of point i in bar graphs, of set i in line graphs
    Data = 909,          // [set][point] value in axis units
    LineAttr = 912,      // [set] width or pattern index 0..4
    YAxisMax = 916,      // [0] top of the value axis
    YAxisMin = 917,      // [0] bottom of the value axis
    OutputError = 2000,  // read only: why the last ACT_WRITE failed, empty after a success
    LineSets = 2001,     // in a bar graph: the last n sets drawn as lines through the bar centres
    LineColor = 2002,    // [set] colour index of a set that LineSets draws as a line
};

enum ActionCode : int {
    ACT_NONE = 0,
    ACT_CLEAR = 1, // forgets all data
    ACT_DRAW = 2,  // the graph is complete and may be shown
    ACT_APPLY = 3, // takes the properties set so far (nothing to do here)
    ACT_WRITE = 6, // writes the picture to OutputFile
};

enum GraphTypeCode : int {
    GT_BAR = 3,
    GT_LINE = 6,
};

// Kinds of CChartCanvas::DrawGrid.
enum GridKind : int {
    GRID_VERTICAL = 0,   // count divisions of w: count + 1 vertical lines
    GRID_HORIZONTAL = 1, // count divisions of the height, given third: count + 1 lines
    GRID_COLUMNS = 4,    // count vertical lines from x, w / count apart
    GRID_TICKS = 6,      // count divisions of w: count + 1 ticks of height h
};

// Flags of the text calls.
enum TextFlag : int {
    TF_CENTER = 0x02,   // centred on x (else starting at x)
    TF_RIGHT = 0x04,    // ending at x
    TF_TOP = 0x10,      // y is the top of the text (else its bottom)
    TF_VERTICAL = 0x20, // turned to read upwards; the alignment runs along y
};

} // namespace ChartProp
