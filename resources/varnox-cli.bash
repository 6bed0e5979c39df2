# Bash completion for varnox-cli: commands, their options, and files by extension.

_varnox_cli_ports() {
    # The port names of one direction ("in" or "out") that `varnox-cli ports` lists, "None" left out.
    varnox-cli ports 2>/dev/null | sed -n "s/^$1 [0-9][0-9]*: //p" | grep -vx None
}

_varnox_cli() {
    local cur prev words cword
    _init_completion -n = || return

    local commands="check snapshot dump control send render export import stats compile list ports monitor"
    local state="--page --channel --load --set --text"

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]}
    case $prev in
        --load)
            _filedir snap
            return ;;
        --syx)
            _filedir syx
            return ;;
        --mid)
            _filedir mid
            return ;;
        --lang)
            COMPREPLY=($(compgen -W "en pl" -- "$cur"))
            return ;;
        --out | --in)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_varnox_cli_ports "${prev#--}")" -- "$cur"))
            compopt -o filenames 2>/dev/null
            return ;;
        --page | --channel | --set | --text | --size | --screen | --delay | --count | --seconds)
            return ;;
    esac

    # Positional arguments before this word (options and their values left out).
    local i positional=0
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
            --page-only | --no-numbers | --no-time | --strict) ;;
            --*) ((i++)) ;;
            *) ((positional++)) ;;
        esac
    done

    local options="" exts=""
    case $command in
        check) options="--strict"; [[ $positional -eq 0 ]] && exts=mixer ;;
        snapshot) options="$state"; [[ $positional -eq 0 ]] && exts=mixer ;;
        dump) options="$state --page-only"; [[ $positional -eq 0 ]] && exts=mixer ;;
        control) options="$state --at"; [[ $positional -eq 0 ]] && exts=mixer ;;
        send) options="$state --out --page-only --delay"; [[ $positional -eq 0 ]] && exts=mixer ;;
        render)
            options="$state --size --screen"
            case $positional in 0) exts=mixer ;; 1) exts=png ;; esac ;;
        export | import)
            options="$state"
            case $positional in 0) exts=mixer ;; 1) exts=mid ;; esac ;;
        stats) options="--lang"; [[ $positional -eq 0 ]] && exts=mixer ;;
        compile) options="--syx --mid"; [[ $positional -eq 0 ]] && exts=any ;;
        list) options="--no-numbers --no-time"; [[ $positional -eq 0 ]] && exts='@(mid|midi|syx)' ;;
        ports) ;;
        monitor) options="--in --no-numbers --no-time --count --seconds" ;;
        *) return ;;
    esac

    if [[ $cur == -* || -z $exts ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $exts == any ]]; then
        _filedir
    else
        _filedir "$exts"
    fi
}
complete -F _varnox_cli varnox-cli
