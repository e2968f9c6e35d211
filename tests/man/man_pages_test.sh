#!/usr/bin/env bash
# The manual pages zorvi.1 and zorviedit.1: they render without a warning from groff or man, and
# they say what the programs themselves say: every option of their --help, their --version, and
# every exit code of the launcher that its help, its code or a run of it gives.
#
# Usage: man_pages_test.sh LAUNCHER SOURCE_DIR [EDITOR]   (without EDITOR its --help is not checked)
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 LAUNCHER SOURCE_DIR [EDITOR]" >&2
    exit 2
fi
launcher=$1
source_dir=$2
editor=${3:-}
launcher_page=$source_dir/docs/man/zorvi.1
editor_page=$source_dir/docs/man/zorviedit.1
pages=("$launcher_page" "$editor_page")

for tool in groff man; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian: groff-base, man-db), so the manual pages cannot be rendered"
        exit 0
    fi
done

# Absolute, as some cases run it from another folder.
[[ $launcher == /* ]] || launcher=$PWD/$launcher
[[ -z $editor || $editor == /* ]] || editor=$PWD/$editor

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- The pages render without warnings, as lintian checks them. ---------------------------------

for page in "${pages[@]}"; do
    if ! warnings=$(groff -man -ww -z "$page" 2>&1); then
        fail "groff cannot render $page: $warnings"
    elif [[ -n $warnings ]]; then
        fail "groff warns about $page:"$'\n'"$warnings"
    fi
    if ! warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                    man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null); then
        fail "man cannot render $page: $warnings"
    elif [[ -n $warnings ]]; then
        fail "man warns about $page:"$'\n'"$warnings"
    fi
    # Mistakes that render without a warning: blanks at a line's end, and a word that begins with
    # a bare "-" (an option must be written \- to stay a minus sign that can be searched for and
    # copied). Comment lines are left out.
    if lines=$(grep -nE '[[:blank:]]$' "$page"); then
        fail "$page has blanks at the end of lines:"$'\n'"$lines"
    fi
    if lines=$(grep -nE '(^|[[:blank:]([|])-' "$page" | grep -vE '^[0-9]+:\.\\"'); then
        fail "$page has a word that begins with an unescaped - (write \\-):"$'\n'"$lines"
    fi
done

# The text of one section of a page, as a reader sees it, on one line with single blanks, so that
# a phrase is found wherever the lines happen to break.
section_text() {
    local page=$1 section=$2
    LC_ALL=C groff -man -Tascii -P-cbou "$page" 2>/dev/null |
        awk -v section="$section" '
            /^[A-Z]/ { inside = ($0 == section); next }
            inside { print }' |
        tr -s '[:space:]' ' '
}

# --- Every option of each program's --help is described under OPTIONS of its page. -------------

# The help's option lines begin with two blanks and a "-"; the option, its words and its argument
# end at the next two blanks ("  --login add LIST     run LIST at every login"). Alternatives are
# separated by ", " ("-h, --help"). What is in capitals (FILE, LIST) is the argument, written in
# small letters on the page. Sets options_found to how many options it found.
check_options() {  # program page help
    local program=$1 page=$2 help=$3 name options_text usage alternative phrase first_word escaped
    options_found=0
    name=$(basename "$page")
    options_text=$(section_text "$page" OPTIONS)
    if [[ -z $options_text ]]; then
        fail "$name has no OPTIONS section"
    fi
    while IFS= read -r usage; do
        IFS=',' read -ra alternatives <<<"$usage"
        for alternative in "${alternatives[@]}"; do
            phrase=$(echo "$alternative" | sed -E 's/^ +//; s/ +$//')
            [[ -n $phrase ]] || continue
            options_found=$((options_found + 1))
            # The option as the page must write it in its source: each "-" as \-.
            first_word=${phrase%% *}
            escaped=${first_word//-/\\-}
            if ! grep -qF -- "$escaped" "$page"; then
                fail "$name never writes the option $first_word as $escaped"
            fi
            if ! grep -qiE -- "(^| )${phrase}( |,|=|$)" <<<" $options_text "; then
                fail "$program --help names \"$phrase\", which $name does not describe under OPTIONS"
            fi
        done
    done < <(echo "$help" | sed -nE 's/^  (-[^ ].*)$/\1/p' | sed -E 's/  .*//')
}

help=$("$launcher" --help)
check_options zorvi "$launcher_page" "$help"
options_seen=$options_found
# The parse must have found the options, or the test would pass with none.
if [[ $options_seen -lt 5 ]]; then
    fail "only $options_seen options were found in the launcher's --help; has its layout changed?"$'\n'"$help"
fi

# The editor answers --help and --version without a display, and its page describes its options.
if [[ -n $editor ]]; then
    if ! editor_help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$editor" --help 2>&1); then
        fail "zorviedit --help failed: $editor_help"
    fi
    check_options zorviedit "$editor_page" "$editor_help"
    if [[ $options_found -lt 3 ]]; then
        fail "only $options_found options were found in the editor's --help"$'\n'"$editor_help"
    fi
fi

# --- The version of the pages is the launcher's. ------------------------------------------------

version=$("$launcher" --version)
if [[ ! $version =~ ^Zorvi\ [0-9]+(\.[0-9]+)+$ ]]; then
    fail "the launcher's --version says \"$version\", not \"Zorvi <version>\""
fi
if [[ -n $editor ]]; then
    editor_version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$editor" --version 2>&1) || true
    if [[ $editor_version != "Zorvi Editor ${version#Zorvi }" ]]; then
        fail "zorviedit --version says \"$editor_version\", the launcher \"$version\""
    fi
fi
for page in "${pages[@]}"; do
    th_source=$(sed -nE 's/^\.TH [^ ]+ [^ ]+ "[^"]*" "([^"]*)".*/\1/p' "$page")
    if [[ $th_source != "$version" ]]; then
        fail "$page: .TH names the source \"$th_source\", the launcher says \"$version\""
    fi
    # A version named in the text (the status window's first line) is the same one.
    while IFS= read -r named; do
        if [[ $named != "$version" ]]; then
            fail "$page names \"$named\", the launcher says \"$version\""
        fi
    done < <(grep -oE 'Zorvi [0-9]+(\.[0-9]+)+' "$page" | sort -u)
done

# --- Every exit code is described under EXIT STATUS. --------------------------------------------

# The tags of EXIT STATUS: the line after each .TP, without fonts and blanks ("0", "128+n").
exit_tags=$(awk '
    /^\.SH/ { inside = ($0 ~ /^\.SH "?EXIT STATUS"?$/); next }
    inside && tag { print; tag = 0; next }
    inside && /^\.TP/ { tag = 1 }' "$launcher_page" |
    sed -E 's/^\.[A-Z]+ //; s/\\f[BIRP]//g; s/[" ]//g')
if [[ -z $exit_tags ]]; then
    fail "zorvi.1 has no EXIT STATUS section with a .TP for each code"
fi

declare -A codes=()  # exit code -> where it comes from
add_code() {
    codes[$1]="${codes[$1]:+${codes[$1]}; }$2"
}

# The codes that --help tells: "Exit codes: 0 every ...; 1 the ...; 2 the ...".
exit_help=$(echo "$help" | sed -n '/^Exit codes:/,/^$/p' | tr -s '[:space:]' ' ')
if [[ -z $exit_help ]]; then
    fail "the launcher's --help has no \"Exit codes:\" paragraph"
fi
while read -r code; do
    add_code "$code" "--help"
done < <(grep -oE '(:|;) [0-9]+ ' <<<"$exit_help" | grep -oE '[0-9]+')

# The codes that the launcher's code names.
while read -r name code; do
    add_code "$code" "$name in src/launcher"
done < <(grep -hoE 'constexpr int kExit[A-Za-z]+ = [0-9]+' "$source_dir"/src/launcher/*.h |
         sed -E 's/.*(kExit[A-Za-z]+) = ([0-9]+)/\1 \2/')

# The codes that runs of the launcher end with: each case is a command line run in a folder; the
# codes it gives must be documented, whatever they are.
printf '[config]\norder=\n' >"$work/empty.zrv"
printf '[config]\norder=Gone\nvisible=0\n[Gone]\nprogram=%s/no-such-program\n' "$work" >"$work/gone.zrv"
printf '[config]\norder=Wait\nvisible=0\n[Wait]\nprogram=/bin/true\npause_before=20000\n' >"$work/wait.zrv"
cases=(
    "help|--help"
    "version|--version"
    "empty list|$work/empty.zrv"
    "check of an empty list|--check $work/empty.zrv"
    "no list|"
    "unknown option|--no-such-option"
    "missing list|$work/missing.zrv"
    "program that cannot start|$work/gone.zrv"
    "check of a program that cannot start|--check $work/gone.zrv"
    "--login without its word|--login"
    "--login list with a list|--login list $work/empty.zrv"
)
for case in "${cases[@]}"; do
    name=${case%%|*}
    read -ra arguments <<<"${case#*|}"
    code=0
    env -u DISPLAY "$launcher" "${arguments[@]}" >/dev/null 2>&1 </dev/null || code=$?
    add_code "$code" "a run: $name"
done

# A list named without a folder, in a current folder that is gone.
mkdir "$work/gone-folder"
code=0
(cd "$work/gone-folder" && rmdir "$work/gone-folder" &&
    env -u DISPLAY "$launcher" list.zrv >/dev/null 2>&1 </dev/null) || code=$?
add_code "$code" "a run: current folder gone"

# A stop during a pause.
env -u DISPLAY "$launcher" "$work/wait.zrv" >/dev/null 2>&1 </dev/null &
launcher_pid=$!
sleep 0.5
kill -TERM "$launcher_pid"
code=0
wait "$launcher_pid" || code=$?
add_code "$code" "a run stopped by SIGTERM"

for code in $(printf '%s\n' "${!codes[@]}" | sort -n); do
    if grep -qxF "$code" <<<"$exit_tags"; then
        continue
    fi
    # 128 + a signal's number is described once, as such.
    if [[ $code -gt 128 ]] && grep -qE '^128\+' <<<"$exit_tags"; then
        continue
    fi
    fail "exit code $code (${codes[$code]}) is not described under EXIT STATUS in zorvi.1"
done

if [[ $failures -gt 0 ]]; then
    echo "$failures problem(s) found in the manual pages" >&2
    exit 1
fi
echo "The manual pages render cleanly and agree with $launcher (${#codes[@]} exit codes, $options_seen options)."
