" Vim syntax file for Varnox mixer scripts (*.mixer).
" Copy to ~/.vim/syntax/mixer.vim and add to ~/.vim/filetype.vim (or ftdetect/mixer.vim):
"   au BufRead,BufNewFile *.mixer setfiletype mixer
" `varnox-cli check FILE` prints FILE:LINE:COL: lines that :cexpr and :make read.

if exists("b:current_syntax")
  finish
endif

syn case ignore
" Section heads end in a colon and channel marks hold [ ] % $: they are keyword letters here.
syn iskeyword @,48-57,_,36,37,58,91,93

syn keyword mixerHead background: scroll: fader: list: knob: button: label: xycontrol: var: var
syn keyword mixerHead multicontrol define background scroll

syn keyword mixerControl fader list selectlist knob button label help xycontrol

syn keyword mixerMessage sysex meta ctrl note on off xaxis xasis yaxis yasis twobyte korg
syn keyword mixerMessage nibble rolandcrc
syn match mixerMessage "\<\(nibble\|rolandcrc\)\d\+\>"

syn keyword mixerChannel [chn] %chn% $chn

syn keyword mixerKeyword bitmap texture vbitmap barbitmap hoverbitmap text vtext window stretch move
syn keyword mixerKeyword step font color comment elements box group grid default defaultposition
syn keyword mixerKeyword defaultpositionx defaultpositiony fixedposition fixedpositionx fixedpositiony
syn keyword mixerKeyword fixedwidth plane commenttime onestate hidemouse page autoplace autoplaceoff
syn keyword mixerKeyword sequencer sequenceroff sequencertrack titlebar bitmapdir bendermode
syn keyword mixerKeyword refreshbackground transparentclick area inverse offset ofs workarea encoder
syn keyword mixerKeyword table table2 autoload rows italic underline gotopage seq_stop seq_play
syn keyword mixerKeyword seq_pause seq_tempo left right top bottom middle bold center ver vert
syn keyword mixerKeyword vertical hor horiz horizontal cir circ circular

syn keyword mixerColour green blue black yellow gray ltgray dkgray lime white orange dkorange dkblue
syn keyword mixerColour medblue ltblue dkgreen medgreen ltgreen red ltred medred dkred ltorange

syn match mixerIdentifier "#\S\+"
syn match mixerVariable "\$[^ \t=]\+\(=\S*\)\="
syn match mixerNumber "\<[-+]\=[0-9a-f.]\+h\=\(:[-+]\=[0-9a-f]\+h\=\)\=\>"
syn match mixerBrace "[{}]"
syn region mixerString start=+"+ end=+"+
syn match mixerLineComment "//.*$"
syn region mixerBlockComment start="/\*" end="\*/"

hi def link mixerHead Structure
hi def link mixerBrace Structure
hi def link mixerControl Function
hi def link mixerMessage Statement
hi def link mixerChannel Special
hi def link mixerKeyword Keyword
hi def link mixerColour Constant
hi def link mixerIdentifier Identifier
hi def link mixerVariable Identifier
hi def link mixerNumber Number
hi def link mixerString String
hi def link mixerLineComment Comment
hi def link mixerBlockComment Comment

let b:current_syntax = "mixer"
