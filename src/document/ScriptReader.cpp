/*
 * Reads one mixer script into a document. ReadScript builds a reader, the tokenizer feeds tokens
 * one at a time to ReadToken, and Finish closes the last message and runs the end checks. A token
 * is lowered and looked up as a keyword. ActOnKeyword handles words that start or switch state,
 * ActWithoutEnding handles words that act and still go on, and ReadValue handles the rest
 * according to the pending keyword. pending_ and argIndex_ carry state from token to token, so the
 * meaning of a number depends on the last word that called SetPending. Every report is guarded by
 * a non-null sink.
 */
#include "document/ScriptReader.h"

#include <algorithm>

#include "document/Notation.h"
#include "document/ScriptReaderState.h"

namespace varnox {

// The reader lives only for this call and fills doc in place.
void ReadScript(Document& doc, std::string_view text, const ScriptContext& context) {
    ScriptReader reader(doc, context);
    reader.Read(text);
}

ScriptReader::ScriptReader(Document& doc, const ScriptContext& context) : doc_(doc), context_(context) {
    // sink_ may be null, and every diagnostic call in the reader is guarded by it.
    sink_ = context.diagnostics;
}

void ScriptReader::Read(std::string_view text) {
    doc_.bitmapDir = context_.mixerFolder;
    text_ = text;
    // controlWords is cleared on every read, so a sink used for several reads starts each one
    // empty.
    if (sink_) sink_->controlWords.clear();
    Tokenizer tokenizer(text);
    while (tokenizer.Next(token_)) ReadToken();
    Finish();
    if (sink_ && tokenizer.unclosedComment() != std::string_view::npos) {
        reportAt(Severity::Error, PositionOf(text, tokenizer.unclosedComment()),
                 "the block comment is not closed: everything after `/*` is a comment");
    }
}

void ScriptReader::Finish() {
    // LeaveMessage runs even without a sink, so the last message always gets its assembly buffer
    // sized. The early return skips only the end checks.
    LeaveMessage();
    if (!sink_) return;
    // A group that is still open at the end means its `}` never came.
    if (group_) {
        reportAt(Severity::Warning, groupWord_,
                 "`multicontrol` is not closed with `}`: every control after it joins its group");
    }
    for (const MessageSource& source : messageSources_) {
        // Records whose index is past their array's end are skipped rather than read.
        if (source.index < source.owner->size()) CheckMessage((*source.owner)[source.index], source, *sink_);
    }
}

void ScriptReader::SetPending(Keyword keyword) {
    // Each new pending word restarts argument counting at 0. ReadNumber then counts one up for
    // each number it reads.
    pending_ = keyword;
    argIndex_ = 0;
}

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every word of the language starts with a letter or a punctuation mark: numbers and
// quoted texts need no look-up.
bool MayBeKeyword(char first) { return !IsDigit(first) && first != '"'; }

}  // namespace

void ScriptReader::ReadToken() {
    // An identifier token never acts as a keyword or value. It is kept, lowered, until the next
    // one, so "#Vol1" becomes "#vol1".
    if (token_.raw[0] == '#') {
        // An identifier: the whole token in lower case.
        currentId_.assign(token_.raw);
        for (char& c : currentId_) c = LowerAscii(c);
        return;
    }
    Keyword keyword = Keyword::None;
    if (MayBeKeyword(token_.raw[0])) {
        // Only the first 32 bytes are lowered, so longer tokens are looked up by that prefix.
        // lower_ is also what ColourByName reads later.
        const size_t n = std::min(token_.raw.size(), sizeof lowerBuffer_);
        for (size_t i = 0; i < n; ++i) lowerBuffer_[i] = LowerAscii(token_.raw[i]);
        lower_ = std::string_view(lowerBuffer_, n);
        keyword = LookupKeyword(lower_);
    } else if (sink_ && token_.raw[0] == '"') {
        checkQuotedText();
    }
    // ReadValue uses tokenKeyword_ so it does not report a known word that simply did not apply
    // here.
    tokenKeyword_ = keyword;
    // A keyword that applies ends the token. A keyword that does not apply still passes through
    // ActWithoutEnding, which acts only on bold, center and the move words, and then the token
    // goes on as a value.
    if (keyword != Keyword::None && ActOnKeyword(keyword)) return;
    if (keyword != Keyword::None) ActWithoutEnding(keyword);
    ReadValue();
}

// Steps 1 to 8 of the order of matching. Returns false when the word does not apply in the
// present state; the token then goes on as a value.
bool ScriptReader::ActOnKeyword(Keyword keyword) {
    switch (keyword) {
        case Keyword::BareBackground:
        case Keyword::BareScroll:
            // The bare background and scroll words mean a section head only straight after
            // `define`.
            if (pending_ != Keyword::Define) return false;
            StartSection(keyword == Keyword::BareBackground ? Keyword::BackgroundHead : Keyword::ScrollHead);
            return true;
        case Keyword::Fader:
        case Keyword::Knob:
        case Keyword::Button:
        case Keyword::Label:
        case Keyword::XyControl:
            // After `define` a control word opens the section of its look. Anywhere else it places
            // a control.
            if (pending_ == Keyword::Define) {
                StartSection(keyword == Keyword::Fader    ? Keyword::FaderHead
                             : keyword == Keyword::Knob   ? Keyword::KnobHead
                             : keyword == Keyword::Button ? Keyword::ButtonHead
                             : keyword == Keyword::Label  ? Keyword::LabelHead
                                                          : Keyword::XyHead);
            } else {
                StartControl(keyword);
            }
            return true;
        case Keyword::BackgroundHead:
        case Keyword::ScrollHead:
        case Keyword::FaderHead:
        case Keyword::ListHead:
        case Keyword::KnobHead:
        case Keyword::ButtonHead:
        case Keyword::LabelHead:
        case Keyword::XyHead:
        case Keyword::VarHead: StartSection(keyword); return true;
        case Keyword::Multicontrol: StartMulticontrol(); return true;
        case Keyword::OpenBrace:
            // The brace that opens a group is only punctuation.
            return pending_ == Keyword::Multicontrol;
        case Keyword::CloseBrace: return CloseGroup();
        case Keyword::Bitmap:
        case Keyword::Texture:
        case Keyword::Vbitmap:
        case Keyword::Barbitmap:
        case Keyword::Hoverbitmap: StartPicture(keyword); return true;
        case Keyword::Text: StartText(); return true;
        case Keyword::Vtext: StartVtext(); return true;
        case Keyword::Sysex:
        case Keyword::Meta:
        case Keyword::Ctrl:
        case Keyword::Note: StartMessage(keyword); return true;
        case Keyword::List:
        case Keyword::SelectList: StartControl(keyword); return true;
        case Keyword::Help: StartHelp(); return true;
        case Keyword::Window:
        case Keyword::Stretch:
        case Keyword::Elements:
        case Keyword::Define:
        case Keyword::Autoplace:
        case Keyword::Offset:
        case Keyword::Sequencer:
        case Keyword::TitleBar:
        case Keyword::BitmapDir:
        case Keyword::Autoload:
        case Keyword::CommentTime:
        case Keyword::Default:
        case Keyword::DefaultPosition:
        case Keyword::DefaultPositionX:
        case Keyword::DefaultPositionY:
        case Keyword::FixedPosition:
        case Keyword::FixedPositionX:
        case Keyword::FixedPositionY:
            // Autoplace turns placing on, and offset resets both offsets before its numbers are
            // read. Sequencer also starts a sequencer after becoming pending.
            if (keyword == Keyword::Autoplace) autoplace_ = true;
            if (keyword == Keyword::Offset) offsetX_ = offsetY_ = 0;
            SetPending(keyword);
            if (keyword == Keyword::Sequencer) StartSequencer();
            return true;
        case Keyword::Move: SetPending(keyword); return true;
        case Keyword::Font:
            SetPending(keyword);
            fontMode_ = true;
            boxMode_ = false;
            return true;
        case Keyword::Color: SetPending(keyword); return true;
        case Keyword::Box:
            SetPending(keyword);
            // style_ may be null, yet boxMode_ is still set. Box and font turn each other's flag
            // off.
            if (style_) style_->box = 1;
            boxMode_ = true;
            fontMode_ = false;
            return true;
        case Keyword::FixedWidth:
            SetPending(keyword);
            if (style_) style_->hasFixedWidth = 1;
            return true;
        case Keyword::Plane:
            // Plane, rows, area, grid and work area act only in their own context. Elsewhere they
            // return false and are read as values.
            if (!button_) return false;
            button_->plane = 1;
            SetPending(keyword);
            return true;
        case Keyword::Rows:
            if (section_ != Section::List) return false;
            SetPending(keyword);
            return true;
        case Keyword::Area:
            if (section_ != Section::XyControl) return false;
            SetPending(keyword);
            return true;
        case Keyword::Grid:
            if (section_ != Section::Background) return false;
            SetPending(keyword);
            return true;
        case Keyword::WorkArea:
            if (!pageDeclared_) return false;
            SetPending(keyword);
            return true;
        case Keyword::Page: StartPage(); return true;
        case Keyword::AutoplaceOff:
            autoplace_ = false;
            // pending_ is cleared directly, not through SetPending, so argIndex_ keeps its count.
            pending_ = Keyword::None;
            return true;
        case Keyword::SequencerOff:
            sequencerOn_ = false;
            // These keep pending_ and restart only argIndex_, so later numbers still go to the
            // sequencer word.
            argIndex_ = 0;
            return true;
        case Keyword::SequencerTrack:
            if (trackNumber_ < kSeqTrackSlots) ++trackNumber_;  // beyond the table it stays out of it
            argIndex_ = 0;
            return true;
        case Keyword::OneState:
            // The flag words set whichever looks are current. They are consumed even when none is,
            // and then change nothing.
            if (button_) button_->oneState = 1;
            return true;
        case Keyword::HideMouse:
            if (button_) button_->hideMouse = 1;
            if (fader_) fader_->hideMouse = 1;
            if (knob_) knob_->hideMouse = 1;
            if (xy_) xy_->hideMouse = 1;
            return true;
        case Keyword::BenderMode:
            if (fader_) fader_->benderMode = 1;
            if (knob_) knob_->benderMode = 1;
            if (xy_) xy_->benderMode = 1;
            return true;
        case Keyword::RefreshBackground:
            if (button_) button_->refreshBackground = 1;
            return true;
        case Keyword::TransparentClick:
            if (button_) button_->transparentClick = 1;
            return true;
        case Keyword::Encoder:
            // Only straight after the knob head (or words that take nothing).
            if (pending_ != Keyword::KnobHead) return false;
            if (knob_) knob_->encoder = 1;
            argIndex_ = 0;
            return true;
        case Keyword::Italic:
            if (label_ && label_->text) label_->text->italic = 1;
            return true;
        case Keyword::Underline:
            if (label_ && label_->text) label_->text->underline = 1;
            return true;
        case Keyword::XAxis: axis_ = AxisChoice::X; return true;
        case Keyword::YAxis: axis_ = AxisChoice::Y; return true;
        // The flag marks the next entry, which ReadEntry stores with kind 2. No current message is
        // needed to set it.
        case Keyword::TwoByte: twobytePending_ = true; return true;
        case Keyword::Nibble:
            // Nibble, rolandcrc and korg need a current message. Without one they return false and
            // go on as values.
            if (!CurrentMessage()) return false;
            StartNibble();
            return true;
        case Keyword::RolandCrc:
            if (!CurrentMessage()) return false;
            StartRolandCrc();
            return true;
        case Keyword::Korg:
            if (!CurrentMessage()) return false;
            CurrentMessage()->korg = 1;
            return true;
        case Keyword::On:
        case Keyword::Off:
        case Keyword::Step:
        case Keyword::Comment:
        case Keyword::Group:
        case Keyword::Inverse:
        case Keyword::ChannelSelector:
        case Keyword::GotoPage:
        case Keyword::Table:
        case Keyword::Table2:
        case Keyword::SeqStop:
        case Keyword::SeqPlay:
        case Keyword::SeqPause:
        case Keyword::SeqTempo:
            // Without a target these control words go on as values.
            if (!HasControlKeywordTarget(keyword)) return false;
            ActOnControlKeyword(keyword);
            return true;
        case Keyword::Left:
        case Keyword::Right:
        case Keyword::Top:
        case Keyword::Bottom:
        case Keyword::Middle:
            if (!HasAlignableDefinition()) return false;
            // The alignment code is 1 plus the word's distance from Left in the Keyword enum, so
            // Left gives 1.
            ApplyAlignment(1 + static_cast<int>(keyword) - static_cast<int>(Keyword::Left));
            return true;
        // The colour is found by the token's lower-case form.
        case Keyword::ColourName: ApplyColourName(ColourByName(lower_)); return true;
        case Keyword::Bold:
        case Keyword::Center:
        case Keyword::MoveVertical:
        case Keyword::MoveHorizontal:
        case Keyword::MoveCircular:
        // These return false so that ActWithoutEnding and ReadValue can handle them.
        case Keyword::None: return false;
    }
    // Reached only for values outside the enumerators listed.
    return false;
}

// Step 9: words that act and still go on as values.
void ScriptReader::ActWithoutEnding(Keyword keyword) {
    switch (keyword) {
        case Keyword::Bold:
            if (style_) style_->bold = 1;
            break;
        case Keyword::Center:
            if (style_) style_->center = 1;
            break;
        case Keyword::MoveVertical:
        case Keyword::MoveHorizontal:
        case Keyword::MoveCircular:
            if (pending_ == Keyword::Move) {
                // The mode is the word's distance from MoveVertical, so MoveVertical gives 0. It
                // applies only while `move` is pending.
                ApplyMoveWord(static_cast<int>(keyword) - static_cast<int>(Keyword::MoveVertical));
            }
            break;
        default: break;
    }
}

namespace {

bool IsHexColourStart(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-' || c == '+';
}

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

bool IsControlWord(Keyword keyword) {
    switch (keyword) {
        case Keyword::Fader:
        case Keyword::List:
        case Keyword::SelectList:
        case Keyword::Knob:
        case Keyword::Button:
        case Keyword::Label:
        case Keyword::XyControl: return true;
        default: return false;
    }
}

}  // namespace

// Step 9's hexadecimal colour, then step 10: message entries, variables, numbers, texts.
void ScriptReader::ReadValue() {
    bool colour = false;
    // A hex colour does not end the token. The colour flag only keeps ReadValue from reporting the
    // token as an unknown word. '-' and '+' can also start a colour token here.
    if (pending_ == Keyword::Color && IsHexColourStart(token_.raw[0])) {
        ApplyHexColour();
        colour = true;
    }

    // While a message word is pending, every value token becomes entries, including known words
    // that did not apply.
    if (IsMessageWord(pending_)) {
        ReadEntryToken();
        return;
    }
    // A pending `default` takes every value token itself.
    if (pending_ == Keyword::Default) {
        ReadDefault();
        return;
    }
    if (token_.raw[0] == '$') {
        ReadVariableToken();
    } else if (IsNumberStart(token_.raw[0])) {
        ReadNumber();
    } else if (token_.raw[0] == '"') {
        ReadQuotedText(QuotedValue(token_.raw));
    } else if (sink_ && !colour && tokenKeyword_ == Keyword::None) {
        reportWord();
    }
}

void ScriptReader::ReadVariableToken() {
    // After a fader, knob, button or xy word the variable is defined only when a control exists.
    // In the var section the other flag value is passed.
    if (pending_ == Keyword::Fader || pending_ == Keyword::Knob || pending_ == Keyword::Button ||
        pending_ == Keyword::XyControl) {
        if (control_) DefineVariable(doc_, token_.raw, false);
    } else if (section_ == Section::Var) {
        DefineVariable(doc_, token_.raw, true);
    }
}

void ScriptReader::ReadNumber() {
    switch (pending_) {
        case Keyword::Stretch:
        // Stretch and grid numbers are read as reals, so fractions survive, and they still count
        // an argument.
        case Keyword::Grid: StretchNumber(ReadReal(token_.raw)); break;
        case Keyword::DefaultPosition:
        case Keyword::DefaultPositionX:
        case Keyword::DefaultPositionY:
        case Keyword::FixedPosition:
        case Keyword::FixedPositionX:
        case Keyword::FixedPositionY: PositionNumber(ReadReal(token_.raw)); return;  // the keyword is done
        default: {
            // Other numbers are read in decimal. The pending word then decides whether they go to
            // a control, the layout, the sequencer or the current definition.
            const int number = ReadDecimal(token_.raw);
            if (IsControlWord(pending_)) {
                ControlNumber(number);
            } else {
                switch (pending_) {
                    case Keyword::Page:
                    case Keyword::Window:
                    case Keyword::WorkArea:
                    case Keyword::Autoplace:
                    case Keyword::Offset:
                    case Keyword::CommentTime:
                    case Keyword::Step:
                    case Keyword::Group:
                    case Keyword::GotoPage:
                    case Keyword::Table:
                    case Keyword::Table2: LayoutNumber(number); break;
                    case Keyword::Sequencer: SequencerNumber(number); break;
                    default: DefinitionNumber(number); break;
                }
            }
            break;
        }
    }
    // argIndex_ tells the number handlers which argument of the pending word this is, so the
    // second number after a word lands in its second field.
    ++argIndex_;
}

void ScriptReader::ReadQuotedText(std::string_view text) {
    // Picture words load the named file into the pending slot, and font sets the style's font
    // name. Text words and control words pass the text to ControlText; any other pending word
    // drops it.
    switch (pending_) {
        case Keyword::Bitmap:
        case Keyword::Texture:
        case Keyword::Vbitmap:
        case Keyword::Barbitmap:
        case Keyword::Hoverbitmap: LoadPictureInto(pending_, text); break;
        case Keyword::Font:
            if (style_) style_->fontName.assign(text);
            break;
        case Keyword::Comment:
        case Keyword::Table:
        case Keyword::Table2:
        case Keyword::Page:
        case Keyword::Help:
        case Keyword::TitleBar:
        case Keyword::BitmapDir:
        case Keyword::Autoload: ControlText(text); break;
        default:
            if (IsControlWord(pending_)) ControlText(text);
            break;
    }
}

}  // namespace varnox
