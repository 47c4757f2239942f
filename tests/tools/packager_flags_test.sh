#!/bin/sh
# The build's hardening flags give way to a packager's own of the same kind: configured with
# CXXFLAGS and LDFLAGS that turn each off, none of ours is in a compile or the program's link;
# configured without, all are.
#   packager_flags_test.sh SOURCE-DIR
set -u
source_dir="$1"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT

failures=0
# configure NAME CXXFLAGS LDFLAGS: a Release configuration in $build/NAME.
configure() {
  CXXFLAGS="$2" LDFLAGS="$3" cmake -S "$source_dir" -B "$build/$1" -DCMAKE_BUILD_TYPE=Release \
    -DMEMO_TESTS=OFF >"$build/$1.log" 2>&1 || {
    echo "FAIL: $1 does not configure"
    cat "$build/$1.log"
    exit 1
  }
}
# has NAME FLAG: FLAG is in a compile command or in the program's link command.
has() {
  grep -qF -- "$2" "$build/$1/compile_commands.json" "$build/$1/src/app/CMakeFiles/memorandeur.dir/link.txt"
}

configure own "" ""
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -z,relro,-z,now; do
  has own "$flag" || { echo "FAIL: without a packager's flags, $flag is missing"; failures=$((failures + 1)); }
done

configure packager "-fno-stack-protector -U_FORTIFY_SOURCE" "-Wl,-z,norelro -Wl,-z,lazy"
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -z,relro,-z,now; do
  ! has packager "$flag" || { echo "FAIL: $flag overrides the packager's flags"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "packager flags: all cases passed"
[ "$failures" -eq 0 ]
