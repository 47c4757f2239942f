#!/bin/sh
# tools/ensure-deps on a machine that lacks every command: a stub apt-get in PATH records what
# it is asked to install and cannot install one package.
#   ensure_deps_test.sh PATH-OF-ENSURE-DEPS
set -u
script="$1"
stub="$(mktemp -d)"
trap 'rm -rf "$stub"' EXIT
log="$stub/apt.log"
err="$stub/stderr"
printf '#!/bin/sh\necho 0\n' >"$stub/id"
ln -s "$(command -v env)" "$stub/env"
cat >"$stub/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_LOG"
case " $* " in *" $STUB_FAILS "*) exit 100 ;; esac
exit 0
STUB
chmod +x "$stub/id" "$stub/apt-get"

failures=0
fail() {
  echo "FAIL: $*"
  echo "  apt-get was asked:"
  sed 's/^/    /' "$log"
  echo "  standard error:"
  sed 's/^/    /' "$err"
  failures=$((failures + 1))
}
# run SIDE FAILING-PACKAGE: ensure-deps with only the stubs in PATH; its exit code in $code.
run() {
  : >"$log"
  STUB_LOG="$log" STUB_FAILS="$2" PATH="$stub" /bin/sh "$script" "$1" >/dev/null 2>"$err"
  code=$?
}
installs() { grep -q "^install .* $1\( \|$\)" "$log"; }

# What building needs comes with ./run; nothing that only the tests or the benchmark use.
run run chromium
[ "$code" -eq 0 ] || fail "run: exit code $code"
for package in g++ cmake make; do installs "$package" || fail "run: $package not installed"; done
for package in tmux chromium clang dwz dialog; do
  ! installs "$package" || fail "run: $package installed"
done

# The tests' packages come with ./test; one that cannot be had is a warning and the rest
# still come, one by one.
run test chromium
[ "$code" -eq 0 ] || fail "test: exit code $code"
grep -q "Warning: could not install chromium" "$err" || fail "test: no warning about chromium"
for package in g++ tmux clang dwz dialog; do installs "$package" || fail "test: $package not installed"; done
grep -q "^install -y -qq tmux$" "$log" || fail "test: tmux not tried on its own after the failed install"

# The benchmark's packages come with bench/run, without the browser.
run bench chromium
[ "$code" -eq 0 ] || fail "bench: exit code $code"
for package in g++ dialog; do installs "$package" || fail "bench: $package not installed"; done
! installs chromium || fail "bench: chromium installed"

# What building needs is no option: its failed install ends with an error.
run run g++
[ "$code" -ne 0 ] || fail "run: a failed install of g++ reported success"
grep -q "Could not install:.*g++" "$err" || fail "run: the failed install of g++ is not named"

[ "$failures" -eq 0 ] && echo "ensure-deps: all cases passed"
[ "$failures" -eq 0 ]
