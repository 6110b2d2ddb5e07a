#pragma once
// Values of the grid kit: results, alignment, borders, property flags, sections,
// print options and the key codes that notifications receive.

// Results of kit operations.
#define UG_SUCCESS 0
#define UG_ERROR 1

// Cell alignment bits.
#define UG_ALIGNLEFT 1
#define UG_ALIGNRIGHT 2
#define UG_ALIGNCENTER 4
#define UG_ALIGNTOP 8
#define UG_ALIGNBOTTOM 16
#define UG_ALIGNVCENTER 32

// Cell border bits: thin lines along the edges of a cell (or of a joined field).
#define UG_BDR_LTHIN 1
#define UG_BDR_TTHIN 2
#define UG_BDR_RTHIN 4
#define UG_BDR_BTHIN 8

// Extended style of the normal cell type: multi-line, word-wrapping text.
#define UGCT_NORMALMULTILINE 2

// Property flags of a cell: which properties it sets itself.
#define UGCELL_TEXT_SET 0x0001
#define UGCELL_MASK_SET 0x0002
#define UGCELL_PARAM_SET 0x0004
#define UGCELL_CELLTYPE_SET 0x0008
#define UGCELL_CELLTYPEEX_SET 0x0010
#define UGCELL_TEXTCOLOR_SET 0x0020
#define UGCELL_BACKCOLOR_SET 0x0040
#define UGCELL_HTEXTCOLOR_SET 0x0080
#define UGCELL_HBACKCOLOR_SET 0x0100
#define UGCELL_BORDERSTYLE_SET 0x0200
#define UGCELL_BORDERCOLOR_SET 0x0400
#define UGCELL_LABEL_SET 0x0800
#define UGCELL_READONLY_SET 0x1000
#define UGCELL_FONT_SET 0x2000
#define UGCELL_BITMAP_SET 0x4000
#define UGCELL_ALIGNMENT_SET 0x8000
#define UGCELL_NUMBERDEC_SET 0x10000

// Data types of a cell's value.
#define UGCELLDATA_STRING 1
#define UGCELLDATA_NUMBER 2

// Sections of the grid (OnMenuStart, OnKillFocus, hit tests).
#define UG_GRID 1
#define UG_TOPHEADING 2
#define UG_SIDEHEADING 3
#define UG_CORNERBUTTON 4

// Current-cell modes: 1 focus rectangle, 2 highlighting.
#define UG_CELLMODE_FOCUS 1
#define UG_CELLMODE_HIGHLIGHT 2

// Print options (PrintSetOption). Margins are millimetres.
#define UG_PRINT_TOPHEADING 1
#define UG_PRINT_SIDEHEADING 2
#define UG_PRINT_LEFTMARGIN 3
#define UG_PRINT_TOPMARGIN 4
#define UG_PRINT_RIGHTMARGIN 5
#define UG_PRINT_BOTTOMMARGIN 6
#define UG_PRINT_FRAME 10
// Shrinks the printed range to fit one page (one-page forms).
#define UG_PRINT_FITTOPAGE 11

// Scroll-bar codes passed to OnHScroll.
#define SB_LINELEFT 0
#define SB_LINERIGHT 1
#define SB_PAGELEFT 2
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5

// Window styles taken by CreateGrid.
#ifndef WS_CHILD
#define WS_CHILD 0x40000000L
#endif
#ifndef WS_VISIBLE
#define WS_VISIBLE 0x10000000L
#endif

// Key codes of OnKeyDown and OnCharDown.
#ifndef VK_BACK
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#endif
