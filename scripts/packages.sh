# Sourced by the scripts: the Debian packages that each job needs, and how to get those that are missing.

build_packages=(
    g++ cmake ninja-build ccache pkg-config
    libx11-dev libxext-dev libfreetype-dev libfontconfig-dev fonts-liberation
    libcairo2-dev libsndfile1-dev libsmf-dev libsoxr-dev libcli11-dev
    musescore-general-soundfont
)
# The benchmark's peer needs a JACK development package, and Qtractor brings the JACK that only
# libjack-jackd2-dev goes with: named together, apt keeps both instead of removing libfluidsynth-dev.
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libfluidsynth-dev libjack-jackd2-dev
    qemu-user xvfb xdotool xclip libpng-dev fonts-vlgothic
    ardour qtractor jackd2 python3 openbox x11-utils sox
)
# xdg-open shows the manual when the editor's help button is pressed.
run_packages=(sox xdg-utils)
format_packages=(clang-format git)
fuzz_packages=(clang libclang-rt-14-dev)
windows_packages=(
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64
    g++-i686-linux-gnu googletest imagemagick zip
)

install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | head -n 1) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}
