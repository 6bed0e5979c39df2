#pragma once
// The loaded mixer: definition records (how a kind of control looks), the controls on the
// pages, their stored MIDI message templates, groups, pages, variables, help entries and
// sequencers, plus the few values that hold for the whole document.
//
// Storage: every table is a StableTable, which keeps references to its records valid while
// it grows (records are only ever appended, and the whole document is emptied at once by
// ClearDocument). Records refer to each other by plain pointers into those tables. The
// table limits below are behaviour: the reader refuses further records silently once a
// table holds its limit.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/Bitmap.h"
#include "document/InlineArray.h"
#include "document/StableTable.h"

namespace varnox {

// The top of every control position: `value` and `value2` run over 0..FullScale.
inline constexpr int FullScale = 100000;

// Table limits (records accepted by the reader).
inline constexpr int kMaxItems = 16384;
inline constexpr int kMaxGroups = 16384;
inline constexpr int kMaxFaderDefs = 4096;
inline constexpr int kMaxKnobDefs = 4096;
inline constexpr int kMaxButtonDefs = 4096;
inline constexpr int kMaxListDefs = 2048;
inline constexpr int kMaxLabelDefs = 2048;
inline constexpr int kMaxXyDefs = 512;
inline constexpr int kMaxScrollDefs = 20;
inline constexpr int kMaxBacks = 512;
inline constexpr int kMaxHelps = 128;
inline constexpr int kMaxVars = 2048;
inline constexpr int kPageCount = 20;
inline constexpr int kSeqSlots = 520;       // sequencer numbers 1..519; entry 0 is never filled
inline constexpr int kSeqTrackSlots = 520;  // tracks 0..519 of one sequencer
inline constexpr int kMaxEntries = 512;     // entries of one message
inline constexpr int kMaxNibbles = 10;      // nibble splits of one message
inline constexpr int kMaxNibbleCount = 8;   // nibbles written for one value (a 32-bit value has 8)
inline constexpr int kMaxGroupMembers = 512;
inline constexpr int kChannelCount = 16;

// Separators inside `table` / `table2` texts.
inline constexpr char kTableNumber = 3;     // before a number
inline constexpr char kTableTextStart = 4;  // before a quoted text
inline constexpr char kTableTextEnd = 5;    // after a quoted text

using Picture = std::unique_ptr<Bitmap>;  // an owned picture, or none

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A text style and position belonging to one definition. Colours are COLORREF (0x00BBGGRR).
struct TextStyle {
    int x = 0;
    int y = 0;
    int align = 0;  // 0 none, 1 left, 2 right, 3 top, 4 bottom, 5 middle
    uint8_t center = 0;
    int boxColour = 0;
    uint8_t box = 0;
    int hasFixedWidth = 0;
    int fixedWidth = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    std::string fontName;
    int fontSize = 0;
    int bold = 0;
    int colour = 0;
};

using TextStylePtr = std::unique_ptr<TextStyle>;  // made on demand by `text` / `vtext`

struct FaderLook {
    Picture bitmap, vbitmap, barbitmap, hoverbitmap;
    float stretchX = 1.0f, stretchY = 1.0f;
    int vbitmapX = 0, vbitmapY = 0;
    int barX = 0, barY = 0;
    int orientation = 0;  // 0 vertical, 1 horizontal
    int travel = 0;       // pixels; 0 = taken from the picture at load
    int hideMouse = 0;
    int benderMode = 0;
    TextStylePtr text, vtext, vtext2;
};

struct KnobLook {
    Picture vbitmap;  // the frame strip
    float stretchX = 1.0f, stretchY = 1.0f;
    int frames = 1;
    int frameWidth = 0, frameHeight = 0;  // computed at load
    int moveMode = 0;                     // 0 vertical, 1 horizontal, 2 circular dragging
    int hideMouse = 0;
    int startAngle = 0;
    int endAngle = 360;
    int benderMode = 0;
    int encoder = 0;
    TextStylePtr text, vtext, vtext2;
};

struct ButtonLook {
    Picture bitmap, vbitmap, hoverbitmap;
    float stretchX = 1.0f, stretchY = 1.0f;
    int plane = 0;
    int planeCols = 1, planeRows = 1;
    int oneState = 0, hideMouse = 0, refreshBackground = 0, transparentClick = 0;
    TextStylePtr text, vtext, vtext2;
};

struct XyLook {
    Picture bitmap, vbitmap;
    float stretchX = 1.0f, stretchY = 1.0f;
    int vbitmapX = 0, vbitmapY = 0;
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    int hideMouse = 0;
    int benderMode = 0;
    TextStylePtr text, vtext, vtext2;
};

struct ListLook {
    Picture bitmap, vbitmap, hoverbitmap;
    float stretchX = 1.0f, stretchY = 1.0f;
    int vbitmapX = 0, vbitmapY = 0;
    int rows = 0;
    TextStylePtr text, vtext;
};

// A label definition: its only attribute record is the text style, made by `text`.
struct LabelLook {
    TextStylePtr text;
};

struct ScrollBarLook {
    Picture bitmap;        // horizontal bar
    Picture vbitmap;       // horizontal thumb
    Picture bitmapTurned;  // transposed copies for the vertical bar, made at load
    Picture vbitmapTurned;
    Picture hoverbitmap;
    Picture hoverTurned;
    int startLen = 0, middleLen = 0, endLen = 0;
    int barThickness = 0, barLength = 0;  // set at load
    int page = 0;
    float stretchX = 1.0f, stretchY = 1.0f;
};

struct Backdrop {
    Picture bitmap, texture;
    int x = 0, y = 0;
    int baseX = 0, baseY = 0;
    int page = 0;
    int colour = 0;  // COLORREF
    uint8_t hasColour = 0;
};

// One entry of a message template: a constant `lo`, or a value slot lo:hi (see isSlot).
struct TemplateEntry {
    int16_t lo = 0;
    int16_t hi = 0;
};

struct NibbleSplit {
    int entry = 0;  // entry index
    int count = 0;  // nibbles written, 0..kMaxNibbleCount
};

// Entries a message template keeps without a heap allocation; longer ones still work.
inline constexpr std::size_t kInlineEntries = 16;

// One stored MIDI message. `entries`, `isSlot` and `entryKind` hold exactly `entryCount`
// elements. `out` is the assembly buffer: it is sized once (SizeAssemblyBuffer, done by the
// reader after the last entry) to the longest message the template can assemble to, so
// assembly fills it without allocating; `outLength` says how much of it is the message.
struct MessageTemplate {
    InlineArray<TemplateEntry, kInlineEntries> entries;
    InlineArray<uint8_t, kInlineEntries> isSlot;
    int entryCount = 0;
    InlineArray<uint8_t, kInlineEntries> out;
    int outLength = 0;
    std::array<NibbleSplit, kMaxNibbles> nibbles{};
    int nibbleCount = 0;
    int rolandCrc = 0;  // bytes covered by the Roland checksum; 0 = none
    int sendWhen = 0;   // 0 always, 1 `on`, 2 `off`
    uint8_t usesChannel = 0;
    InlineArray<uint8_t, kInlineEntries> entryKind;  // 2 for a `twobyte` slot
    uint8_t axis = 0;                // 0 none, 1 `xaxis`, 2 `yaxis`
    uint8_t korg = 0;
};

// The longest assembly of a message: each entry writes one byte, plus one for `korg`, one
// for `twobyte` and count - 1 for a nibble split; the Roland checksum adds one.
int MaxAssembledLength(const MessageTemplate& message);
// Sizes `out` to MaxAssembledLength (call after the template is complete).
void SizeAssemblyBuffer(MessageTemplate& message);

struct Control;

struct ControlGroup {
    std::vector<MessageTemplate> messages;
    int messageCount = 0;
    uint8_t written = 0;  // snapshot writing mark
    // The controls whose `group` is this one, in table order. The script reader fills it as
    // it reads (BuildGroupMembers does for a document built by hand), so that assembling a
    // group need not search the control table.
    std::vector<Control*> members;
};

struct Control;

// A growable list of controls (a sequencer track).
class ControlList {
public:
    std::vector<Control*> items;
    int count = 0;

    void Append(Control* item) {
        items.push_back(item);
        count = static_cast<int>(items.size());
    }
    void Clear() {
        items.clear();
        items.shrink_to_fit();
        count = 0;
    }
};

// One control. Exactly one of the definition references tells its kind.
struct Control {
    FaderLook* fader = nullptr;
    KnobLook* knob = nullptr;
    ButtonLook* button = nullptr;
    XyLook* xy = nullptr;
    ListLook* list = nullptr;
    ControlGroup* group = nullptr;
    LabelLook* label = nullptr;
    int baseX = 0, baseY = 0;
    int x = 0, y = 0;
    int w = 0, h = 0;
    int hover = 0, hoverDrawn = 0;
    int page = 0;
    std::string id;  // lower case, with its leading '#'; empty when none
    std::string title;
    std::string comment;
    int step = 0;
    int radioGroup = 0;
    int value = 0;
    int lastDrawnValue = 0;
    int defaultValue = 0;
    int defaultMidi = 0;
    uint8_t hasDefaultMidi = 0;
    int fixedValue = 0;
    uint8_t hasFixedValue = 0;
    int dragStartValue = 0;
    uint8_t inverse = 0;
    int rangeLo = 0, rangeHi = 0;
    int value2 = 0;
    int lastDrawnValue2 = 0;
    int defaultValue2 = 0;
    int defaultMidi2 = 0;
    uint8_t hasDefaultMidi2 = 0;
    int fixedValue2 = 0;
    uint8_t hasFixedValue2 = 0;
    int dragStartValue2 = 0;
    int rangeLo2 = 0, rangeHi2 = 0;
    int lastSlotValue = 0, prevSlotValue = 0;
    int dragging = 0, dragStartX = 0, dragStartY = 0;
    float knobAngle = 0.0f, knobGrabAngle = 0.0f;
    uint8_t channelSelector = 0;
    std::array<int, kChannelCount> channelValues{};
    std::array<int, kChannelCount> channelValues2{};
    int encoderPos = 0, encoderPrevPos = 0, encoderGrabPos = 0;
    uint8_t hot = 0, listOpen = 0;
    std::string table, table2;
    int pressCol = 0, pressRow = 0, hoverCol = 0, hoverRow = 0, cellCol = 0, cellRow = 0;
    int cellW = 0, cellH = 0;
    std::vector<MessageTemplate> messages;
    int messageCount = 0;
    Rect hitRect, titleRect, textRect, text2Rect;
    int selectList = 0;
    int selected = 0, defaultSelected = 0;
    int gotoPage = 0;  // 1-based; 0 = none
    int seqNumber = 0, seqTrack = 0;
    int seqCommand = 0;  // 0 none, 1 seq_stop, 2 seq_play, 3 seq_pause, 4 seq_tempo
    int line = 0;        // script line of the kind word, from 1
    uint8_t idConflict = 0;
};

enum class ControlKind { None, Fader, Knob, Button, Xy, List, Label };

inline ControlKind KindOf(const Control& item) {
    if (item.fader) return ControlKind::Fader;
    if (item.knob) return ControlKind::Knob;
    if (item.button) return ControlKind::Button;
    if (item.xy) return ControlKind::Xy;
    if (item.list) return ControlKind::List;
    if (item.label) return ControlKind::Label;
    return ControlKind::None;  // a control word met while no definition of its kind was current
}

struct Page {
    std::string name;  // a page is present when its name is not empty
    int windowWidth = 0, windowHeight = 0;
    int workWidth = 0, workHeight = 0;
    int isJumpTarget = 0;  // the page's 1-based number when some control jumps to it
};

// A variable: name with its leading '$', case kept; names are unique in the table.
struct Variable {
    std::string name;
    int value = 0;
};

struct HelpLink {
    std::string text;    // menu caption
    std::string target;  // web address, or a file path made absolute against the mixer's folder
    int menuItem = -1;   // the Help menu entry made for it, set by the window
};

// One sequencer; the table index is its number. `lastSent` and `tracks` are sized to
// kSeqTrackSlots (lastSent filled with -1) by PrepareSequencer when the script declares the
// sequencer; sequencers the script never declares keep them empty.
struct StepSequencer {
    int length = 0;  // 1..256
    int rate = 0;    // 1..64
    int repeat = 0;
    int stepInBar = 0;
    int bar = 0;
    int paused = 0;
    float period = 0.0f;
    int tick = 0;
    std::vector<int> lastSent;  // -1 = none
    int playing = 0;
    int maxTrack = 0;
    std::vector<ControlList> tracks;
};

void PrepareSequencer(StepSequencer& seq);

struct Document {
    StableTable<Control> items;
    StableTable<ControlGroup> groups;
    StableTable<FaderLook> faderDefs;
    StableTable<KnobLook> knobDefs;
    StableTable<ButtonLook> buttonDefs;
    StableTable<ListLook> listDefs;
    StableTable<LabelLook> labelDefs;
    StableTable<XyLook> xyDefs;
    StableTable<ScrollBarLook> scrollDefs;
    StableTable<Backdrop> backs;
    StableTable<HelpLink> helps;
    StableTable<Variable> vars;
    std::array<Page, kPageCount> pages;
    std::vector<StepSequencer> seqs = std::vector<StepSequencer>(kSeqSlots);

    int itemCount() const { return static_cast<int>(items.size()); }
    int helpCount() const { return static_cast<int>(helps.size()); }
    int varCount() const { return static_cast<int>(vars.size()); }

    // Document-wide values, reset by every load.
    int currentPage = 0;
    std::string titleText;
    std::string bitmapDir;  // folder of picture files, with a final separator
    std::string autoloadPath;
    int pageColour = 0x808080;
    float gridScaleX = 1.0f, gridScaleY = 1.0f;
    float seqTempo = 120.0f, appliedTempo = 120.0f;
    int globalChannel = 0;
    uint8_t channelMarkUsed = 0;
    int commentTime = 5000;  // comment hint delay in ms (`commenttime`)
};

// Empties every table and puts the document-wide values back to their start-of-load values
// (bitmapDir becomes empty: the reader sets it from the mixer's folder).
void ClearDocument(Document& doc);

// `text` is name=value or name. The value is read as a decimal integer when it begins with a
// digit, '-', '+' or '.', else it is 0. An existing variable (case-sensitive name) is
// overwritten only when `overwrite` is set; a new one is appended while the table has room.
void DefineVariable(Document& doc, std::string_view text, bool overwrite);

}  // namespace varnox
