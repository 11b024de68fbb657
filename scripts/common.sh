# Shared by the scripts: the source root, the job count and a configure-and-build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# GT_JOBS caps the parallel jobs (several checkouts building on one machine).
jobs=${GT_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Paths relative to the source root in the compiler cache, so that several checkouts share hits.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# configure_and_build BUILD_DIR [cmake options...] -- [targets...]
configure_and_build() {
    local dir=$1; shift
    local opts=() targets=()
    while [[ $# -gt 0 && $1 != "--" ]]; do opts+=("$1"); shift; done
    [[ $# -gt 0 ]] && shift
    targets=("$@")
    cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
    if [[ ${#targets[@]} -gt 0 ]]; then
        cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
    else
        cmake --build "$dir" -j "$jobs"
    fi
}
