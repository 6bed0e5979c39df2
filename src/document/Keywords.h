#pragma once
// The words of the mixer script language, recognised on a token's lower-case form.
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnox {

enum class Keyword : uint8_t {
    None,
    // section heads (and the bare names `define` maps onto them)
    BackgroundHead,
    ScrollHead,
    FaderHead,
    ListHead,
    KnobHead,
    ButtonHead,
    LabelHead,
    XyHead,
    VarHead,
    Multicontrol,
    BareBackground,
    BareScroll,
    OpenBrace,
    CloseBrace,
    // pictures and text styles
    Bitmap,
    Texture,
    Vbitmap,
    Barbitmap,
    Hoverbitmap,
    Text,
    Vtext,
    // message words
    Sysex,
    Meta,
    Ctrl,
    Note,
    // control words
    Fader,
    List,
    SelectList,
    Knob,
    Button,
    Label,
    Help,
    XyControl,
    // attribute and document words
    Window,
    Stretch,
    Move,
    Step,
    Font,
    Color,
    Comment,
    Elements,
    Define,
    Box,
    Group,
    Grid,
    Default,
    DefaultPosition,
    DefaultPositionX,
    DefaultPositionY,
    FixedPosition,
    FixedPositionX,
    FixedPositionY,
    FixedWidth,
    Plane,
    CommentTime,
    OneState,
    HideMouse,
    Page,
    Autoplace,
    AutoplaceOff,
    Sequencer,
    SequencerOff,
    SequencerTrack,
    Nibble,
    RolandCrc,
    TitleBar,
    BitmapDir,
    On,
    Off,
    BenderMode,
    TwoByte,
    RefreshBackground,
    TransparentClick,
    ChannelSelector,
    XAxis,
    YAxis,
    Area,
    Inverse,
    Offset,
    WorkArea,
    Encoder,
    Table,
    Table2,
    Autoload,
    Rows,
    Korg,
    Italic,
    Underline,
    GotoPage,
    SeqStop,
    SeqPlay,
    SeqPause,
    SeqTempo,
    // alignment words
    Left,
    Right,
    Top,
    Bottom,
    Middle,
    // words read without ending the token
    Bold,
    Center,
    MoveVertical,
    MoveHorizontal,
    MoveCircular,
    // any colour name (see ColourByName)
    ColourName,
};

// The keyword spelled by `lower` (a lower-case token), or Keyword::None. The prefix words
// "nibble..." and "rolandcrc..." are recognised whatever follows them.
Keyword LookupKeyword(std::string_view lower);

// The COLORREF of a colour name, or -1 when `lower` names no colour.
int ColourByName(std::string_view lower);

// Every spelling the reader recognises, in the order of matching: the words, then the colour
// names, then the two prefix words ("nibble", "rolandcrc") written without their number.
std::vector<std::string_view> KeywordSpellings();

}  // namespace varnox
