# The README's commands: set-up, build, tests and the demo, on a fresh Debian machine.
# native: the core, kvx and the unit tests; sanitize: the same tests built
# with ASan and UBSan; fuzz: the libFuzzer harnesses (clang), whose short
# smoke runs are tests too; win32, win64: the Windows builds under Wine.
PRESETS := native sanitize fuzz win32 win64
JOBS ?= 2
# make fuzz: seconds each harness runs.
FUZZ_SECONDS ?= 60

.PHONY: all deps build test demo bench fuzz clean $(addprefix build-,$(PRESETS))

all: build

deps:
	@bash scripts/deps.sh

# A static pattern rule: make applies no implicit rule to a phony target.
$(addprefix build-,$(PRESETS)): build-%: deps
	@cmake --preset $* >/dev/null
	@cmake --build --preset $* -j $(JOBS)

build: $(addprefix build-,$(PRESETS))

# One CTest run over all the builds gives one summary line.
build/CTestTestfile.cmake: Makefile
	@mkdir -p build
	@echo 'subdirs($(foreach p,$(PRESETS),"$(p)"))' >$@

test: build build/CTestTestfile.cmake
	@ctest --test-dir build -j $(JOBS) --output-on-failure --timeout 600 --no-tests=error

demo: deps
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)
	@bash scripts/demo.sh

bench: deps
	@cmake --preset native -DBUILD_BENCHMARKS=ON >/dev/null
	@cmake --build --preset native -j $(JOBS)
	@bash scripts/bench.sh

fuzz: build-fuzz
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
