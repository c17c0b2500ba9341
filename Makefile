# Thin wrapper over CMake. `make run` builds and starts the program,
# `make test` builds and runs every test, `make bench` runs the benchmarks.
BUILD ?= build
ODR_BUILD ?= build-odr
JOBS ?= $(shell nproc)
# Warnings stop the build and the tests (and so CI); `make run` only warns,
# so that a newer compiler's new warnings never keep a user from starting
# the program. WERROR=ON or WERROR=OFF on the command line chooses.
WERROR ?= ON
# Compiler caching that also serves a fresh clone in another folder.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build odr-check run test bench clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCNORDA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The whole program compiled for the one-definition check (cmake/Odr.cmake):
# the link stops on a type defined twice with different bodies.
odr-check: deps
	@cmake -S . -B $(ODR_BUILD) -G Ninja -DCNORDA_ODR_CHECK=ON >/dev/null
	@cmake --build $(ODR_BUILD) -j $(JOBS) --target cnorda

run: WERROR = OFF
run: build
	./$(BUILD)/cnorda

test: build odr-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ODR_BUILD)
