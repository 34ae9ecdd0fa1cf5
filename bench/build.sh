# Sourced by the benchmark scripts, from the top of the source tree, after scripts/deps.sh.

# Builds the given targets in the build folder BUILD, set up with the benchmarks on. A new
# folder is set up as Release, the build the goals are for; a folder that is already set
# up keeps its own build type, so handing over build-test does not rebuild it as another.
#
#   bench_build BUILD TARGET...
bench_build() {
    local build="$1"
    shift
    local type=()
    if [ ! -f "$build/CMakeCache.txt" ]; then
        type=(-DCMAKE_BUILD_TYPE=Release)
    fi
    cmake -S . -B "$build" "${type[@]}" -DTPCONF_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(tpconf_jobs)" --target "$@" >/dev/null
}
