#!/bin/bash
# The bash completion of memorandeur, as bash-completion loads it, in a folder of word lists,
# learning sets and other files.
#   completion_test.sh PATH-OF-THE-COMPLETION
set -u
completion="$1"
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
  echo "bash-completion is not installed: skipped"
  exit 77
fi
# shellcheck disable=SC1090
. "$bash_completion"
# shellcheck disable=SC1090
. "$completion"
# Options of the completion itself take effect only while bash completes a real line.
compopt() { :; }

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch woerter.tsv LISTE.TSV deck.apkg KURS.LRN alt.lrn notiz.txt
mkdir ordner

failures=0
# expect LINE WORDS...: completing the last word of LINE offers exactly WORDS (sorted).
expect() {
  local line="$1"
  shift
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMPREPLY=()
  _memorandeur memorandeur "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got wanted
  got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')"
  wanted="$(printf '%s\n' "$@" | sort | tr '\n' ' ')"
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: '$line' offers '$got', not '$wanted'"
    failures=$((failures + 1))
  fi
}

expect "memorandeur --" --help --version --import --export
expect "memorandeur --im" --import
expect "memorandeur --import " woerter.tsv LISTE.TSV deck.apkg notiz.txt ordner
expect "memorandeur --import woerter.tsv " KURS.LRN alt.lrn ordner
expect "memorandeur --import woerter.tsv KURS " --force --no-header --labels --html --split
expect "memorandeur --import woerter.tsv KURS --html --s" --split
expect "memorandeur --import woerter.tsv KURS --labels "
expect "memorandeur --export " KURS.LRN alt.lrn ordner
expect "memorandeur --export KURS.LRN " --format --no-header
expect "memorandeur --export KURS.LRN --format " anki
expect "memorandeur --version "
expect "memorandeur CO" CO80 COLOR
expect "memorandeur mo" MO80 MONO
expect "memorandeur CO80 /D" /DIAG
expect "memorandeur /N" /NAME:

[ "$failures" -eq 0 ] && echo "completion: all cases passed"
[ "$failures" -eq 0 ]
