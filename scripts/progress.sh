# shellcheck shell=bash
# Sourced by the scripts that install and build before they do what was asked (play.sh, web.sh): the
# terminal shows one progress line, the full output of every step goes to a log file, and a step that fails
# says which it was, how it ended and where the whole story is.
#
#   progress_start NAME LOG TITLE   NAME prefixes the lines; LOG is truncated; TITLE says what happens
#   progress_step WHAT COMMAND...   runs COMMAND (a function is fine) with its output in LOG; a ninja build
#                                   shows its [done/total] count
#   progress_end                    clears the progress line (at a terminal)
#
# The line appears with the first step that has something to do (a build with no work to do shows
# nothing). At a terminal it is rewritten in place; elsewhere (a CI log, a pipe) TITLE is printed once.

progress_name=""
progress_log=""
progress_title=""
progress_shown=0

progress_start() {
  progress_name=$1 progress_log=$2 progress_title=$3 progress_shown=0
  mkdir -p "$(dirname "$progress_log")"
  : >"$progress_log"
}

progress_end() {
  if [ "$progress_shown" -eq 1 ] && [ -t 1 ]; then
    printf '\r\033[K'
  fi
  progress_shown=0
}

progress_fail() {
  local what=$1 status=$2
  progress_end
  echo "$progress_name: $what failed (exit status $status); the last lines of $progress_log:" >&2
  tail -n 20 "$progress_log" | sed 's/^/  /' >&2
  echo "$progress_name: the whole output is in $progress_log" >&2
  exit 1
}

# Copies a step's output into the log and keeps the line up to date; exits 0 when it showed the line.
progress_follow() {
  local what=$1 shown=$2 line
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$progress_log"
    case $line in
      "[0/"*"] Re-checking globbed directories..." | "ninja: no work to do.") continue ;;
    esac
    if [ -t 1 ]; then
      local count=""
      [[ $line =~ ^\[([0-9]+/[0-9]+)\] ]] && count=" [${BASH_REMATCH[1]}]"
      printf '\r\033[K%s: %s: %s%s' "$progress_name" "$progress_title" "$what" "$count"
    elif [ "$shown" -eq 0 ]; then
      echo "$progress_name: $progress_title (output in $progress_log)"
    fi
    shown=1
  done
  [ "$shown" -eq 1 ]
}

progress_step() {
  local what=$1
  shift
  echo "== $what: $*" >>"$progress_log"
  local statuses
  set +e
  (
    set -e
    "$@"
  ) </dev/null 2>&1 | progress_follow "$what" "$progress_shown"
  statuses=("${PIPESTATUS[@]}")
  set -e
  [ "${statuses[1]}" -ne 0 ] || progress_shown=1
  [ "${statuses[0]}" -eq 0 ] || progress_fail "$what" "${statuses[0]}"
}
