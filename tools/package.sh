#!/usr/bin/env bash
# Builds the Debian package build-package/vexa_<version>_<arch>.deb: a
# release build of the two programs, without the tests, in build-package/
# (CMake preset "package") with Debian's hardening flags, packed by CPack's
# DEB generator from the project's install rules. Install it with
# `apt install ./build-package/vexa_*.deb`; tools/check-package.sh checks it.
# Extra arguments go to CMake, for example
# -DVEXA_PACKAGE_MAINTAINER="Name <address>".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# dpkg-shlibdeps for the Depends field, file for CPack to find the programs
# among the installed files.
bash tools/install-packages.sh dpkg-dev file

# What Debian compiles its packages with: fortified functions, the stack
# protector, format checks, read-only relocations and immediate binding.
# The optimisation is the release build's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

bash tools/configure.sh package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@"
cmake --build --preset package -j"$(nproc)"
rm -f build-package/vexa_*.deb
(cd build-package && cpack -G DEB)
ls build-package/vexa_*.deb
