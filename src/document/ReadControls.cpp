// The control side of a script: control words, help entries, pages, placement, value
// keywords, sequencer membership and the document-wide words.
#include <algorithm>
#include <string>

#include "base/Paths.h"
#include "base/RoundValue.h"
#include "document/Notation.h"
#include "document/ScriptReaderState.h"

namespace varnox {
namespace {

// Number 0 is never a valid membership, and kSeqSlots is the first number past the table.
bool InSequencerTable(int number) { return number >= 1 && number < kSeqSlots; }

bool IsWebAddress(std::string_view text) {
    // Looks for the scheme anywhere in the text, not only at its start.
    return text.find("http://") != std::string_view::npos || text.find("https://") != std::string_view::npos;
}

}  // namespace

// Begins a control from the current look for its kind and attaches it to the current page, group
// and sequencer. While a sink listens, it also records the control word's position for the
// placement and diagnostic checks.
void ScriptReader::StartControl(Keyword word) {
    axis_ = AxisChoice::None;
    onOff_ = 0;
    SetPending(word);
    // Cleared first so that, when the table is full, the arguments that follow find no control and
    // are dropped.
    control_ = nullptr;
    help_ = nullptr;
    if (doc_.itemCount() >= kMaxItems) {
        if (sink_) reportTableFull("controls", kMaxItems);
        return;
    }

    Control& item = doc_.items.emplace_back();
    switch (word) {
        case Keyword::Fader: item.fader = fader_; break;
        case Keyword::List: item.list = list_; break;
        case Keyword::SelectList:
            item.list = list_;
            item.selectList = 1;
            break;
        case Keyword::Knob: item.knob = knob_; break;
        case Keyword::Button: item.button = button_; break;
        case Keyword::Label: item.label = label_; break;
        case Keyword::XyControl: item.xy = xy_; break;
        default: break;
    }
    // The new item takes the pending id, line, page and group; the look fields copied above hold
    // the templates in effect right now.
    item.id = currentId_;
    item.line = token_.line;
    item.page = page_;
    item.group = group_;
    if (group_) group_->members.push_back(&item);
    // Sequencer and track numbers beyond the table make no membership.
    if (sequencerOn_ && InSequencerTable(sequencerNumber_) && trackNumber_ < kSeqTrackSlots) {
        item.seqNumber = sequencerNumber_;
        item.seqTrack = trackNumber_;
    }
    // With autoplace on, the control starts at the cursor, and the cursor then moves one step so
    // the next control lands beside it; AddSaturated keeps a long run from wrapping.
    if (autoplace_) {
        item.x = cursorX_;
        item.y = cursorY_;
        cursorX_ = AddSaturated(cursorX_, stepX_);
        cursorY_ = AddSaturated(cursorY_, stepY_);
    }
    control_ = &item;
    if (sink_) {
        // Pushed once per created item, in item order, which keeps controlWords aligned with
        // doc.items for CheckPlacement.
        sink_->controlWords.push_back(tokenPosition());
        if (KindOf(item) == ControlKind::None) reportControlWithoutLook(word);
    }
}

void ScriptReader::StartHelp() {
    axis_ = AxisChoice::None;
    onOff_ = 0;
    SetPending(Keyword::Help);
    control_ = nullptr;
    help_ = nullptr;
    if (doc_.helpCount() >= kMaxHelps) {
        if (sink_) reportTableFull("help entries", kMaxHelps);
        return;
    }
    help_ = &doc_.helps.emplace_back();
    // Restarts the text count, so the first quoted text after `help` is the help text and the
    // second its target.
    helpTexts_ = 0;
}

void ScriptReader::StartPage() {
    // Like a section head, but the current message and group stay.
    std::vector<MessageTemplate>* owner = messageOwner_;
    const size_t index = messageIndex_;
    ClearForSection();
    messageOwner_ = owner;
    messageIndex_ = index;
    SetPending(Keyword::Page);
    // The first `page` means page 1 (index 0), and every later one moves on by one, stopping at
    // the last page.
    if (!pageDeclared_) {
        page_ = 0;
        pageDeclared_ = true;
    } else {
        if (sink_ && page_ == kPageCount - 1) {
            report(Severity::Warning, "`page` after page 20: there are 20 pages, so this one is page 20 again");
        }
        page_ = std::min(page_ + 1, kPageCount - 1);
    }
}

void ScriptReader::StartSequencer() {
    sequencerOn_ = true;
    // Stops growing at kSeqSlots, which lies outside the table, so any further `sequencer` words
    // prepare nothing and make no memberships.
    if (sequencerNumber_ < kSeqSlots) ++sequencerNumber_;
    if (InSequencerTable(sequencerNumber_)) PrepareSequencer(doc_.seqs[sequencerNumber_]);
}

// Only the four sequencer command words need more than a control: they also need an open
// sequencer.
bool ScriptReader::HasControlKeywordTarget(Keyword keyword) const {
    if (!control_) return false;
    switch (keyword) {
        case Keyword::SeqStop:
        case Keyword::SeqPlay:
        case Keyword::SeqPause:
        case Keyword::SeqTempo: return sequencerOn_;
        default: return true;
    }
}

void ScriptReader::ActOnControlKeyword(Keyword keyword) {
    switch (keyword) {
        case Keyword::On: onOff_ = 1; break;
        case Keyword::Off: onOff_ = 2; break;
        case Keyword::Inverse: control_->inverse = 1; break;
        case Keyword::ChannelSelector: control_->channelSelector = 1; break;
        case Keyword::SeqStop:
        case Keyword::SeqPlay:
        case Keyword::SeqPause:
        case Keyword::SeqTempo:
            if (InSequencerTable(sequencerNumber_)) {
                control_->seqNumber = sequencerNumber_;
                // The enum lists the four words in a row, so SeqStop gives 1, SeqPlay 2, SeqPause
                // 3 and SeqTempo 4; a nonzero value makes CheckMessage skip this control's
                // messages.
                control_->seqCommand = 1 + static_cast<int>(keyword) - static_cast<int>(Keyword::SeqStop);
            }
            break;
        default:  // step, comment, group, gotopage, table, table2 take arguments
            SetPending(keyword);
            break;
    }
}

void ScriptReader::ControlNumber(int number) {
    if (!control_) return;
    // The first argument is x and the second y, each shifted by the current offset; under
    // autoplace it is added to the autoplaced spot, so offset 10, cursor x 100 and argument 5 give
    // x 115.
    const int placed = AddSaturated(number, argIndex_ == 0 ? offsetX_ : offsetY_);
    if (argIndex_ == 0) control_->x = autoplace_ ? AddSaturated(control_->x, placed) : placed;
    if (argIndex_ == 1) control_->y = autoplace_ ? AddSaturated(control_->y, placed) : placed;
}

void ScriptReader::TableValue(std::string* table, const std::string& piece) { table->append(piece); }

// The pending keyword decides where a quoted text goes; words that take a single text reset
// pending_, so a later text falls through to the control title.
void ScriptReader::ControlText(std::string_view text) {
    switch (pending_) {
        case Keyword::Comment:
            if (control_) control_->comment.assign(text);
            break;
        case Keyword::Table:
        case Keyword::Table2:
            if (control_) {
                std::string piece;
                // Each text piece is wrapped in the start and end marks so it stays apart from the
                // numbers appended by LayoutNumber.
                piece += kTableTextStart;
                piece.append(text);
                piece += kTableTextEnd;
                TableValue(pending_ == Keyword::Table ? &control_->table : &control_->table2, piece);
            }
            break;
        case Keyword::Page:
            doc_.pages[page_].name.assign(text);
            pending_ = Keyword::None;
            break;
        case Keyword::Help:
            if (help_) {
                if (helpTexts_ == 0) {
                    help_->text.assign(text);
                } else if (helpTexts_ == 1) {
                    help_->target = IsWebAddress(text) ? std::string(text) : context_.mixerFolder + std::string(text);
                }
                ++helpTexts_;
            }
            break;
        case Keyword::TitleBar:
            doc_.titleText.assign(text);
            pending_ = Keyword::None;
            break;
        case Keyword::BitmapDir:
            // WithFinalSeparator is applied to the directory, so file names can later be appended
            // to it directly.
            doc_.bitmapDir = context_.mixerFolder + WithFinalSeparator(text);
            pending_ = Keyword::None;
            break;
        case Keyword::Autoload:
            doc_.autoloadPath = context_.mixerFolder + std::string(text);
            pending_ = Keyword::None;
            break;
        default:  // a control word: the title
            if (control_) control_->title.assign(text);
            break;
    }
}

void ScriptReader::LayoutNumber(int number) {
    Page& page = doc_.pages[page_];
    switch (pending_) {
        case Keyword::Page:
            // Page numbers are 1-based and are clamped to the page table; the subtraction is done
            // in long long so that the lowest int cannot overflow.
            page_ = static_cast<int>(std::clamp(static_cast<long long>(number) - 1, 0LL, kPageCount - 1LL));
            if (sink_ && page_ != static_cast<long long>(number) - 1) {
                report(Severity::Warning, "there is no page " + std::to_string(number) +
                                              " (pages are 1 to 20): the words after it go to page " +
                                              std::to_string(page_ + 1));
            }
            break;
        case Keyword::Window:
            if (argIndex_ == 0) page.windowWidth = number;
            if (argIndex_ == 1) page.windowHeight = number;
            break;
        case Keyword::WorkArea:
            if (argIndex_ == 0) page.workWidth = number;
            if (argIndex_ == 1) page.workHeight = number;
            break;
        case Keyword::Autoplace:
            if (argIndex_ == 0) cursorX_ = AddSaturated(number, offsetX_);
            if (argIndex_ == 1) cursorY_ = AddSaturated(number, offsetY_);
            // The third and fourth autoplace arguments set the step that StartControl adds to the
            // cursor after each placed control.
            if (argIndex_ == 2) stepX_ = number;
            if (argIndex_ == 3) stepY_ = number;
            break;
        case Keyword::Offset:
            if (argIndex_ == 0) offsetX_ = number;
            if (argIndex_ == 1) offsetY_ = number;
            break;
        case Keyword::CommentTime:
            if (argIndex_ == 0) doc_.commentTime = number;
            break;
        case Keyword::Step:
            if (control_ && argIndex_ == 0) control_->step = number;
            break;
        case Keyword::Group:
            if (control_) control_->radioGroup = number;
            break;
        case Keyword::GotoPage:
            if (control_) {
                control_->gotoPage = number;
                // The page stores the page number itself, which is nonzero, as its jump-target
                // mark; numbers outside the table only change the control's field.
                if (number >= 1 && number <= kPageCount) doc_.pages[number - 1].isJumpTarget = number;
                if (sink_ && (number < 1 || number > kPageCount)) {
                    report(Severity::Warning,
                           "`gotopage " + std::to_string(number) + "` names no page (pages are 1 to 20)");
                }
            }
            break;
        case Keyword::Table:
        case Keyword::Table2:
            if (control_) {
                std::string piece(1, kTableNumber);
                piece += std::to_string(number);
                TableValue(pending_ == Keyword::Table ? &control_->table : &control_->table2, piece);
            }
            break;
        default: break;
    }
}

void ScriptReader::PositionNumber(double fraction) {
    // The fraction is scaled to FullScale, rounded and clamped, so 0.5 gives half of FullScale and
    // 1.3 gives FullScale.
    const int position =
        std::clamp(RoundValue(static_cast<float>(static_cast<double>(FullScale) * fraction)), 0, FullScale);
    const Keyword keyword = pending_;
    // Cleared before the control check, so the keyword takes exactly one number even when there is
    // no control.
    pending_ = Keyword::None;
    if (!control_) return;
    if (sink_ && !(fraction >= 0.0 && fraction <= 1.0)) {
        report(Severity::Warning, InBackticks(token_.raw) + " is beyond 0..1: the position becomes " +
                                      (fraction > 1.0 ? "1" : "0"));
    }
    Control& item = *control_;
    auto setFixed = [](int& field, uint8_t& flag, int value) {
        field = value;
        flag = 1;
    };
    // On an XY pad, the plain position words apply to whichever axis `xaxis` or `yaxis` chose, and
    // to no axis when neither came before; the X and Y forms name their axis directly.
    if (item.xy) {
        const bool x = axis_ == AxisChoice::X;
        const bool y = axis_ == AxisChoice::Y;
        switch (keyword) {
            case Keyword::DefaultPosition:
                if (x) item.defaultValue = position;
                if (y) item.defaultValue2 = position;
                break;
            case Keyword::FixedPosition:
                if (x) setFixed(item.fixedValue, item.hasFixedValue, position);
                if (y) setFixed(item.fixedValue2, item.hasFixedValue2, position);
                break;
            case Keyword::DefaultPositionX: item.defaultValue = position; break;
            case Keyword::DefaultPositionY: item.defaultValue2 = position; break;
            case Keyword::FixedPositionX: setFixed(item.fixedValue, item.hasFixedValue, position); break;
            case Keyword::FixedPositionY: setFixed(item.fixedValue2, item.hasFixedValue2, position); break;
            default: break;
        }
        return;
    }
    // On any other control, a default position also sets the starting value, and the X and Y forms
    // do nothing.
    if (keyword == Keyword::DefaultPosition) item.value = item.defaultValue = position;
    if (keyword == Keyword::FixedPosition) setFixed(item.fixedValue, item.hasFixedValue, position);
}

// Reads a default MIDI value, choosing decimal or hexadecimal from the token and from the kind of
// the last message.
void ScriptReader::ReadDefault() {
    pending_ = Keyword::None;
    std::string_view text = token_.raw;
    const bool hasH = text.find_first_of("hH") != std::string_view::npos;
    auto startsDecimal = [](std::string_view t) {
        return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+');
    };
    auto startsHex = [&startsDecimal](std::string_view t) {
        return startsDecimal(t) || (!t.empty() && ((t[0] >= 'a' && t[0] <= 'f') || (t[0] >= 'A' && t[0] <= 'F')));
    };
    int number = 0;
    // A leading i, or being inside a group, forces decimal: "i64" gives 64.
    if ((!text.empty() && (text[0] == 'i' || text[0] == 'I')) || group_) {
        if (!text.empty() && (text[0] == 'i' || text[0] == 'I')) text.remove_prefix(1);
        if (startsDecimal(text)) number = ReadDecimal(text);
    } else {
        // Without the i, an h anywhere or a SysEx message reads hex, so "40" gives 64 after a
        // SysEx but 40 after a channel message; any other message kind leaves 0.
        if ((lastMessageKind_ == MessageKind::Exclusive || hasH) && startsHex(text)) number = ReadHex(text);
        if (lastMessageKind_ == MessageKind::Channel && startsDecimal(text)) number = ReadDecimal(text);
    }
    // An h anywhere overrides the choices above, so "7Fh" gives 127 even in a group.
    if (hasH) number = ReadHex(text);

    if (!control_) return;
    control_->defaultMidi = number;
    control_->hasDefaultMidi = 1;
    // The first default always goes to defaultMidi; an XY pad whose chosen axis is Y also gets it
    // as its second default.
    if (control_->xy && axis_ == AxisChoice::Y) {
        control_->defaultMidi2 = number;
        control_->hasDefaultMidi2 = 1;
    }
    if (control_->list) control_->defaultSelected = number;
}

void ScriptReader::SequencerNumber(int number) {
    // The three arguments are length, rate and repeat; any further arguments, or a sequencer
    // number outside the table, are ignored.
    if (!InSequencerTable(sequencerNumber_) || argIndex_ > 2) return;
    StepSequencer& seq = doc_.seqs[sequencerNumber_];
    if (argIndex_ == 0) seq.length = number;
    if (argIndex_ == 1) seq.rate = number;
    if (argIndex_ == 2) seq.repeat = number;
    // Length and rate are tested before clamping so the warning can show the token as written: a
    // length of 0 is reported as becoming 1.
    if (sink_ && ((argIndex_ == 0 && seq.length != std::clamp(seq.length, 1, 256)) ||
                  (argIndex_ == 1 && seq.rate != std::clamp(seq.rate, 1, 64)))) {
        report(Severity::Warning, argIndex_ == 0 ? "a sequencer length is 1 to 256: " + std::string(token_.raw) +
                                                       " becomes " + std::to_string(std::clamp(number, 1, 256))
                                                 : "a sequencer rate is 1 to 64: " + std::string(token_.raw) +
                                                       " becomes " + std::to_string(std::clamp(number, 1, 64)));
    }
    // Both fields are clamped after every argument; repeat is stored as given.
    seq.length = std::clamp(seq.length, 1, 256);
    seq.rate = std::clamp(seq.rate, 1, 64);
}

}  // namespace varnox
