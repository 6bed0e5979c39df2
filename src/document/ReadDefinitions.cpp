// The definition side of a script: section heads, pictures, text styles, colours and the
// look and behaviour keywords of each kind.
#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <system_error>

#include "base/Paths.h"
#include "document/Notation.h"
#include "document/ScriptReaderState.h"

namespace varnox {
namespace {

float ToFloat(double value) {
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Compares the last four characters case-insensitively, so "Knob.PNG" counts as PNG. A path
// shorter than four characters is never PNG.
bool HasPngExtension(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext == ".png";
}

// A record appended with its creation defaults, or nothing when its table is full.
template <typename T>
T* Append(StableTable<T>& table, int limit) {
    // A refused record is reported as a null pointer, not an error. With a limit of 8 and 8
    // records already stored, nothing is added. Every caller must check the result before writing
    // to it.
    if (static_cast<int>(table.size()) >= limit) return nullptr;
    return &table.emplace_back();
}

}  // namespace

// Only the reader's pointers are dropped. The records already appended stay in the document tables
// with whatever was read into them. Background elements, styles and groups are left to the
// callers.
void ScriptReader::ClearDefinitions() {
    fader_ = nullptr;
    knob_ = nullptr;
    button_ = nullptr;
    xy_ = nullptr;
    list_ = nullptr;
    label_ = nullptr;
    scroll_ = nullptr;
}

// noteClearing runs before ClearDefinitions because it reads the definition pointers to learn
// which kinds are being cleared. In the other order it would see none.
void ScriptReader::ClearForSection() {
    if (sink_) noteClearing();
    argIndex_ = 0;
    control_ = nullptr;
    back_ = nullptr;
    style_ = nullptr;
    help_ = nullptr;
    // Any message still being read ends here, so a section head also closes it.
    LeaveMessage();
    ClearDefinitions();
    boxMode_ = fontMode_ = false;
    axis_ = AxisChoice::None;
    nibblePending_ = false;
    twobytePending_ = false;
    // The id is cleared so that a later report about a control without a look does not name an id
    // from the previous section.
    currentId_.clear();
}

// Every head first drops all current definitions. A look head then appends one fresh record to its
// own table. Background and var heads open no record. An unlisted keyword leaves section_ as it
// was.
void ScriptReader::StartSection(Keyword head) {
    ClearForSection();
    switch (head) {
        case Keyword::BackgroundHead: section_ = Section::Background; break;
        case Keyword::ScrollHead:
            section_ = Section::Scroll;
            scroll_ = Append(doc_.scrollDefs, kMaxScrollDefs);
            // A scroll definition remembers the page it was declared on. If the table refused it,
            // nothing is written.
            if (scroll_) scroll_->page = page_;
            break;
        case Keyword::FaderHead:
            section_ = Section::Fader;
            fader_ = Append(doc_.faderDefs, kMaxFaderDefs);
            break;
        case Keyword::ListHead:
            section_ = Section::List;
            list_ = Append(doc_.listDefs, kMaxListDefs);
            break;
        case Keyword::KnobHead:
            section_ = Section::Knob;
            knob_ = Append(doc_.knobDefs, kMaxKnobDefs);
            break;
        case Keyword::ButtonHead:
            section_ = Section::Button;
            button_ = Append(doc_.buttonDefs, kMaxButtonDefs);
            break;
        case Keyword::LabelHead:
            section_ = Section::Label;
            label_ = Append(doc_.labelDefs, kMaxLabelDefs);
            break;
        case Keyword::XyHead:
            section_ = Section::XyControl;
            xy_ = Append(doc_.xyDefs, kMaxXyDefs);
            break;
        case Keyword::VarHead: section_ = Section::Var; break;
        default: break;
    }
    SetPending(head);
    // noteHead runs after the switch so it sees the pointer Append just returned. A null pointer
    // there means the table refused this head.
    if (sink_) noteHead(head);
}

// A look head was read: it defines its kind again, or its table refused it.
void ScriptReader::noteHead(Keyword head) {
    // Each row pairs a head with its control kind, the pointer just made for it, and the table's
    // name and limit for the report.
    struct HeadTable {
        Keyword head;
        ControlKind kind;
        const void* made;
        const char* table;
        int limit;
    };
    const HeadTable heads[] = {
        {Keyword::FaderHead, ControlKind::Fader, fader_, "fader definitions", kMaxFaderDefs},
        {Keyword::KnobHead, ControlKind::Knob, knob_, "knob definitions", kMaxKnobDefs},
        {Keyword::ButtonHead, ControlKind::Button, button_, "button definitions", kMaxButtonDefs},
        {Keyword::XyHead, ControlKind::Xy, xy_, "xycontrol definitions", kMaxXyDefs},
        {Keyword::ListHead, ControlKind::List, list_, "list definitions", kMaxListDefs},
        {Keyword::LabelHead, ControlKind::Label, label_, "label definitions", kMaxLabelDefs},
        {Keyword::ScrollHead, ControlKind::None, scroll_, "scroll definitions", kMaxScrollDefs},
    };
    for (const HeadTable& entry : heads) {
        if (entry.head != head) continue;
        // The flag is set to false when the record was made, so a later successful head clears an
        // earlier refusal of the same kind. Scroll has no control kind and only gets the
        // table-full report.
        if (entry.kind != ControlKind::None) lookRefused_[static_cast<size_t>(entry.kind)] = entry.made == nullptr;
        if (!entry.made) reportTableFull(entry.table, entry.limit);
    }
}

// The warning is tied to the position of the earlier, still open `multicontrol`. That position is
// kept only while a sink listens.
void ScriptReader::StartMulticontrol() {
    if (sink_ && group_) {
        reportAt(Severity::Warning, groupWord_, "`multicontrol` is not closed with `}` before the next `multicontrol`");
    }
    if (sink_) groupWord_ = tokenPosition();
    axis_ = AxisChoice::None;
    // Axis, on/off, box/font and pending-byte state start fresh for each group, so nothing carries
    // over from the previous group.
    onOff_ = 0;
    boxMode_ = fontMode_ = false;
    nibblePending_ = false;
    twobytePending_ = false;
    SetPending(Keyword::Multicontrol);
    section_ = Section::Multicontrol;
    // A full table leaves no group open, so the words that follow have no group to go to.
    group_ = Append(doc_.groups, kMaxGroups);
    if (sink_ && !group_) reportTableFull("multicontrol groups", kMaxGroups);
}

// Returns false when no group is open, either never opened or refused by a full table. In that
// case the pending keyword and section are left as they were.
bool ScriptReader::CloseGroup() {
    if (!group_) return false;
    group_ = nullptr;
    pending_ = Keyword::None;
    section_ = Section::None;
    return true;
}

Backdrop* ScriptReader::NewBackElement() {
    // When the table is full no element is current: the refused one's numbers and pictures
    // must not land on the last element accepted.
    back_ = Append(doc_.backs, kMaxBacks);
    // The element takes the current page, like a scroll definition.
    if (back_) back_->page = page_;
    if (sink_ && !back_) reportTableFull("background elements", kMaxBacks);
    return back_;
}

// Inside a background section each `bitmap` or `texture` starts its own element, so several
// pictures give several elements. Elsewhere the word only becomes the pending keyword.
void ScriptReader::StartPicture(Keyword keyword) {
    SetPending(keyword);
    if (section_ == Section::Background && (keyword == Keyword::Bitmap || keyword == Keyword::Texture)) {
        NewBackElement();
    }
}

void ScriptReader::LoadPictureInto(Keyword keyword, std::string_view name) {
    // Every current definition with a slot for this keyword receives the picture, each as its own
    // copy.
    std::vector<Picture*> slots;
    switch (keyword) {
        case Keyword::Bitmap:
            if (scroll_) slots.push_back(&scroll_->bitmap);
            if (back_) slots.push_back(&back_->bitmap);
            if (fader_) slots.push_back(&fader_->bitmap);
            if (list_) slots.push_back(&list_->bitmap);
            if (button_) slots.push_back(&button_->bitmap);
            if (xy_) slots.push_back(&xy_->bitmap);
            break;
        case Keyword::Vbitmap:
            if (scroll_) slots.push_back(&scroll_->vbitmap);
            if (fader_) slots.push_back(&fader_->vbitmap);
            if (list_) slots.push_back(&list_->vbitmap);
            if (knob_) slots.push_back(&knob_->vbitmap);
            if (button_) slots.push_back(&button_->vbitmap);
            if (xy_) slots.push_back(&xy_->vbitmap);
            break;
        case Keyword::Barbitmap:
            if (fader_) slots.push_back(&fader_->barbitmap);
            break;
        case Keyword::Hoverbitmap:
            if (scroll_) slots.push_back(&scroll_->hoverbitmap);
            if (button_) slots.push_back(&button_->hoverbitmap);
            if (fader_) slots.push_back(&fader_->hoverbitmap);
            if (list_) slots.push_back(&list_->hoverbitmap);
            break;
        case Keyword::Texture:
            if (back_) slots.push_back(&back_->texture);
            break;
        default: break;
    }
    // Without a slot nothing is looked up on disk.
    if (slots.empty()) {
        if (sink_) reportPictureWithoutSlot(keyword, name);
        return;
    }

    // A file that does not exist leaves the slots as they were; a folder (an empty name
    // names bitmapDir itself) is no picture file either.
    const std::optional<std::string> path = FindExistingPath(doc_.bitmapDir + std::string(name));
    // The error_code overload keeps is_directory from throwing on a path it cannot inspect.
    std::error_code ec;
    if (!path || std::filesystem::is_directory(*path, ec)) {
        if (sink_)
            reportPicture(Severity::Error, name, "is not found: looked for ", doc_.bitmapDir + std::string(name));
        return;
    }

    // The cache is keyed by the found path. A failed or skipped load is stored as an empty
    // optional, so each file is tried at most once per reader.
    auto cached = pictureCache_.find(*path);
    if (cached == pictureCache_.end()) {
        std::optional<Bitmap> picture;
        // PNG files are never handed to the loader, and nothing is loaded when the context
        // supplies no loader.
        if (!HasPngExtension(*path) && context_.loadPicture) picture = context_.loadPicture(*path);
        // An empty bitmap from the loader is treated the same as a failed load.
        if (picture && picture->empty()) picture.reset();
        cached = pictureCache_.emplace(*path, std::move(picture)).first;
    }
    // The reports run on every use, including cache hits, so each line naming a bad picture gets
    // its own warning or error.
    if (sink_ && HasPngExtension(*path)) {
        reportPicture(Severity::Warning, name, "is a PNG file, which is not read: the picture stays empty", "");
    } else if (sink_ && !cached->second && context_.loadPicture) {
        reportPicture(Severity::Error, name, "cannot be read as a picture: ", *path);
    }
    for (Picture* slot : slots) {
        // The slot is emptied first, so an unreadable picture also removes one loaded earlier into
        // the same slot.
        slot->reset();
        if (cached->second) *slot = std::make_unique<Bitmap>(*cached->second);
    }
}

// The style is created once. A second `text` for the same definition reuses it, and its numbers
// overwrite the earlier fields.
TextStyle* ScriptReader::MakeStyle(TextStylePtr& slot) {
    if (!slot) slot = std::make_unique<TextStyle>();
    return slot.get();
}

void ScriptReader::StartText() {
    SetPending(Keyword::Text);
    boxMode_ = fontMode_ = false;
    // Only the first current definition in this order, label, fader, knob, button, xy, list, gets
    // the style.
    if (label_)
        style_ = MakeStyle(label_->text);
    else if (fader_)
        style_ = MakeStyle(fader_->text);
    else if (knob_)
        style_ = MakeStyle(knob_->text);
    else if (button_)
        style_ = MakeStyle(button_->text);
    else if (xy_)
        style_ = MakeStyle(xy_->text);
    else if (list_)
        style_ = MakeStyle(list_->text);
}

void ScriptReader::StartVtext() {
    SetPending(Keyword::Vtext);
    boxMode_ = fontMode_ = false;
    // The first vtext makes `vtext`, the second `vtext2`; a third has nowhere to go.
    auto nextStyle = [this](TextStylePtr& first, TextStylePtr& second) {
        style_ = nullptr;
        if (!first)
            style_ = MakeStyle(first);
        else if (!second)
            style_ = MakeStyle(second);
    };
    if (fader_)
        nextStyle(fader_->vtext, fader_->vtext2);
    else if (knob_)
        nextStyle(knob_->vtext, knob_->vtext2);
    else if (button_)
        nextStyle(button_->vtext, button_->vtext2);
    else if (xy_)
        nextStyle(xy_->vtext, xy_->vtext2);
    else if (list_)
        style_ = list_->vtext ? nullptr : MakeStyle(list_->vtext);
}

void ScriptReader::ApplyHexColour() {
    // Written RRGGBB; stored as COLORREF 0x00BBGGRR.
    const unsigned value = static_cast<unsigned>(ReadHex(token_.raw));
    // The red and blue bytes swap. For example, written FF8000 becomes 0x0080FF.
    const int colour = static_cast<int>(((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu));
    // In box mode the colour goes to the box behind the text instead of the text itself.
    if (style_) (boxMode_ ? style_->boxColour : style_->colour) = colour;
    // In a background the colour also becomes the page colour. If no element is current, one is
    // created to carry it.
    if (section_ == Section::Background) {
        doc_.pageColour = colour;
        if (!back_) NewBackElement();
        if (back_) {
            back_->colour = colour;
            back_->hasColour = 1;
        }
    }
    // A colour is a complete argument, so nothing stays pending after it.
    pending_ = Keyword::None;
}

void ScriptReader::ApplyColourName(int colour) {
    // A negative value leaves the style's colours unchanged.
    if (style_ && colour >= 0) (boxMode_ ? style_->boxColour : style_->colour) = colour;
}

bool ScriptReader::HasAlignableDefinition() const { return fader_ || list_ || knob_ || button_ || label_ || xy_; }

void ScriptReader::ApplyAlignment(int align) {
    if (style_) style_->align = align;
}

void ScriptReader::ApplyMoveWord(int mode) {
    // A knob takes any mode. A fader takes only modes below 2, as its orientation.
    if (knob_) knob_->moveMode = mode;
    if (fader_ && mode < 2) fader_->orientation = mode;
}

void ScriptReader::DefinitionNumber(int number) {
    // The pending keyword decides what the number means, and argIndex_ decides which argument of
    // that keyword it is. Numbers past an argument's last position are dropped.
    switch (pending_) {
        case Keyword::Bitmap:
            if (scroll_) {
                if (argIndex_ == 0) scroll_->startLen = number;
                if (argIndex_ == 1) scroll_->endLen = number;
                if (argIndex_ == 2) scroll_->middleLen = number;  // recomputed at load
            }
            if (back_) {
                // Background positions are shifted by the current offset, with saturating addition
                // so a large sum cannot overflow.
                if (argIndex_ == 0) back_->x = AddSaturated(number, offsetX_);
                if (argIndex_ == 1) back_->y = AddSaturated(number, offsetY_);
            }
            break;
        case Keyword::Vbitmap: {
            // Only the first two arguments are offsets. For example, `vbitmap name 4 7` sets x to
            // 4 and y to 7.
            auto offsets = [this, number](int& x, int& y) {
                if (argIndex_ == 0) x = number;
                if (argIndex_ == 1) y = number;
            };
            if (list_) offsets(list_->vbitmapX, list_->vbitmapY);
            if (fader_) offsets(fader_->vbitmapX, fader_->vbitmapY);
            if (xy_) offsets(xy_->vbitmapX, xy_->vbitmapY);
            break;
        }
        case Keyword::Barbitmap:
            if (fader_ && argIndex_ == 0) fader_->barX = number;
            if (fader_ && argIndex_ == 1) fader_->barY = number;
            break;
        case Keyword::Text:
        case Keyword::Vtext:
            if (style_ && argIndex_ == 0) style_->x = number;
            if (style_ && argIndex_ == 1) style_->y = number;
            break;
        case Keyword::Font:
            if (style_ && argIndex_ == 0) style_->fontSize = number;
            break;
        case Keyword::FixedWidth:
            // A font switched on by a font word turns off fixed width, so these numbers are
            // ignored while fontMode_ is set.
            if (style_ && !fontMode_ && argIndex_ == 0) {
                style_->fixedWidth = number;
                style_->hasFixedWidth = 1;
            }
            break;
        case Keyword::Move:
            // A fader's travel takes every argument, so the last number wins. A knob reads the
            // first two as start and end angles.
            if (fader_) fader_->travel = number;
            if (knob_ && argIndex_ == 0) knob_->startAngle = number;
            if (knob_ && argIndex_ == 1) knob_->endAngle = number;
            break;
        case Keyword::Elements:
            if (knob_ && argIndex_ == 0) knob_->frames = number;
            break;
        case Keyword::Plane:
            if (button_ && argIndex_ == 0) button_->planeCols = number;
            if (button_ && argIndex_ == 1) button_->planeRows = number;
            break;
        case Keyword::Rows:
            if (list_ && argIndex_ == 0) list_->rows = number;
            break;
        case Keyword::Area:
            if (xy_) {
                if (argIndex_ == 0) xy_->areaX = number;
                if (argIndex_ == 1) xy_->areaY = number;
                if (argIndex_ == 2) xy_->areaWidth = number;
                if (argIndex_ == 3) xy_->areaHeight = number;
            }
            break;
        default: break;
    }
}

void ScriptReader::StretchNumber(double number) {
    // Only two stretch factors exist, x then y. Any third number is ignored.
    if (argIndex_ > 1) return;
    const float value = ToFloat(number);
    // After `grid` the numbers scale the whole document's grid instead of a definition.
    if (pending_ == Keyword::Grid) {
        (argIndex_ == 0 ? doc_.gridScaleX : doc_.gridScaleY) = value;
        return;
    }
    auto stretch = [this, value](float& x, float& y) { (argIndex_ == 0 ? x : y) = value; };
    if (scroll_) stretch(scroll_->stretchX, scroll_->stretchY);
    if (fader_) stretch(fader_->stretchX, fader_->stretchY);
    if (list_) stretch(list_->stretchX, list_->stretchY);
    if (knob_) stretch(knob_->stretchX, knob_->stretchY);
    if (button_) stretch(button_->stretchX, button_->stretchY);
    if (xy_) stretch(xy_->stretchX, xy_->stretchY);
}

}  // namespace varnox
