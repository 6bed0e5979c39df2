#pragma once
// The state machine behind ReadScript. Private to the document module: one object reads one
// script. Its keyword families live in ReadDefinitions.cpp, ReadControls.cpp and
// ReadMessages.cpp; the token loop and the value dispatch in ScriptReader.cpp.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/Keywords.h"
#include "document/MessageCheck.h"
#include "document/ScriptReader.h"
#include "document/Tokenizer.h"

namespace varnox {

enum class Section { None, Background, Scroll, Fader, List, Knob, Button, Label, XyControl, Var, Multicontrol };
enum class MessageKind { None, Exclusive, Channel };
enum class AxisChoice { None, X, Y };
// The kinds of look a control word takes, as ControlKind counts them (None is never used).
inline constexpr size_t kLookKinds = 7;

class ScriptReader {
public:
    ScriptReader(Document& doc, const ScriptContext& context);
    void Read(std::string_view text);

private:
    // ScriptReader.cpp: one token through the order of matching.
    void ReadToken();
    bool ActOnKeyword(Keyword keyword);
    void ActWithoutEnding(Keyword keyword);
    void ReadValue();
    void ReadNumber();
    void ReadQuotedText(std::string_view text);
    void ReadVariableToken();
    void SetPending(Keyword keyword);
    void Finish();

    // ReadDefinitions.cpp
    void ClearForSection();
    void ClearDefinitions();
    void StartSection(Keyword head);
    void StartMulticontrol();
    bool CloseGroup();
    void StartPicture(Keyword keyword);
    void LoadPictureInto(Keyword keyword, std::string_view name);
    void StartText();
    void StartVtext();
    void ApplyHexColour();
    void ApplyColourName(int colour);
    void ApplyAlignment(int align);
    bool HasAlignableDefinition() const;
    void ApplyMoveWord(int mode);
    void DefinitionNumber(int number);
    void StretchNumber(double number);
    Backdrop* NewBackElement();
    TextStyle* MakeStyle(TextStylePtr& slot);

    // ReadControls.cpp
    void StartControl(Keyword word);
    void StartHelp();
    void StartPage();
    void StartSequencer();
    bool HasControlKeywordTarget(Keyword keyword) const;
    void ActOnControlKeyword(Keyword keyword);
    void ControlNumber(int number);
    void ControlText(std::string_view text);
    void LayoutNumber(int number);
    void PositionNumber(double fraction);
    void ReadDefault();
    void SequencerNumber(int number);
    void TableValue(std::string* table, const std::string& piece);

    // ReadMessages.cpp
    void StartMessage(Keyword word);
    void LeaveMessage();
    MessageTemplate* CurrentMessage();
    bool IsMessageWord(Keyword keyword) const;
    void ReadEntryToken();
    void ReadEntry(MessageTemplate& message, std::string_view entry);
    int ReadEntryPart(const MessageTemplate& message, std::string_view part, bool decimalPrefix);
    void StartNibble();
    void StartRolandCrc();

    // ReadDiagnostics.cpp: what the reader tells the diagnostic sink (only called with one).
    SourcePosition tokenPosition(size_t offsetInToken = 0) const;
    void report(Severity severity, std::string text) const;
    void reportAt(Severity severity, SourcePosition at, std::string text) const;
    void reportWord();
    void reportTableFull(const char* what, int limit);
    void noteClearing();
    void reportControlWithoutLook(Keyword word);
    void checkQuotedText();
    void noteHead(Keyword head);
    void reportPicture(Severity severity, std::string_view name, const char* what, const std::string& path);
    void reportPictureWithoutSlot(Keyword keyword, std::string_view name);
    void noteMessage(std::vector<MessageTemplate>* owner, Keyword word);
    void noteEntry(std::string_view entry, size_t offsetInToken, bool channelMark);
    void checkEntryPart(std::string_view entry, std::string_view part, size_t offsetInToken, bool decimalPrefix,
                        const MessageTemplate& message);
    void reportMessageFull();

    DiagnosticSink* sink_ = nullptr;
    std::string_view text_;
    Keyword tokenKeyword_ = Keyword::None;
    // For controls without a look: which heads were read and what cleared each kind last.
    struct Clearing {
        std::string word;
        int line = 0;
    };
    std::array<bool, kLookKinds> lookDefined_ = {};
    std::array<bool, kLookKinds> lookRefused_ = {};
    std::array<Clearing, kLookKinds> lookCleared_ = {};
    std::vector<std::string> fullTablesReported_;
    std::vector<MessageSource> messageSources_;
    size_t currentSource_ = 0;  // index into messageSources_ of the current message, when it has one
    bool hasCurrentSource_ = false;
    SourcePosition groupWord_;

    Document& doc_;
    const ScriptContext& context_;

    // The token being read.
    Token token_;
    char lowerBuffer_[32] = {};
    std::string_view lower_;  // lower-case form of at most the first 32 bytes

    Section section_ = Section::None;
    Keyword pending_ = Keyword::None;
    int argIndex_ = 0;

    FaderLook* fader_ = nullptr;
    KnobLook* knob_ = nullptr;
    ButtonLook* button_ = nullptr;
    XyLook* xy_ = nullptr;
    ListLook* list_ = nullptr;
    LabelLook* label_ = nullptr;
    ScrollBarLook* scroll_ = nullptr;
    Backdrop* back_ = nullptr;
    TextStyle* style_ = nullptr;
    bool boxMode_ = false;
    bool fontMode_ = false;

    Control* control_ = nullptr;
    HelpLink* help_ = nullptr;
    int helpTexts_ = 0;
    ControlGroup* group_ = nullptr;
    // The current message as its array and index: the array may grow while it is current.
    std::vector<MessageTemplate>* messageOwner_ = nullptr;
    size_t messageIndex_ = 0;

    MessageKind lastMessageKind_ = MessageKind::None;
    AxisChoice axis_ = AxisChoice::None;
    int onOff_ = 0;
    bool nibblePending_ = false;
    int nibblePendingCount_ = 0;
    bool twobytePending_ = false;

    std::string currentId_;
    int page_ = 0;
    bool pageDeclared_ = false;
    bool autoplace_ = false;
    int cursorX_ = 0, cursorY_ = 0, stepX_ = 0, stepY_ = 0;
    int offsetX_ = 0, offsetY_ = 0;
    bool sequencerOn_ = false;
    int sequencerNumber_ = 0;
    int trackNumber_ = 0;

    // Pictures decoded during this read, by resolved path: many definitions share a file.
    std::map<std::string, std::optional<Bitmap>> pictureCache_;
};

// a + b held to the 32-bit range: script numbers may be anything.
inline int AddSaturated(long long a, long long b) {
    const long long sum = a + b;
    if (sum > 2147483647LL) return 2147483647;
    if (sum < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(sum);
}

}  // namespace varnox
