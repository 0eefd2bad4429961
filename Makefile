# The README's commands: set-up, build, tests and the demo, on a fresh Debian machine.
# native: the core, kvx and the unit tests; sanitize: the same tests built
# with ASan and UBSan; fuzz: the libFuzzer harnesses (clang), whose short
# smoke runs are tests too; win32, win64: the Windows builds under Wine.
PRESETS := native sanitize fuzz win32 win64
JOBS ?= 2
# make fuzz: seconds each harness runs.
FUZZ_SECONDS ?= 60

.PHONY: all deps deps-demo build test test-long soak demo bench fuzz dist clean $(addprefix build-,$(PRESETS))

all: build

# Everything make test needs; deps-demo only what make demo needs.
deps:
	@bash scripts/deps.sh test

deps-demo:
	@bash scripts/deps.sh demo

# The native build of make test has the unit tests and the i386 T-SQL
# extension, also when make demo configured it first without them.
CONFIGURE_native := -DPROJECT_TESTS=ON -DWINE_PARTS=ON

# A static pattern rule: make applies no implicit rule to a phony target.
$(addprefix build-,$(PRESETS)): build-%: deps
	@cmake --preset $* $(CONFIGURE_$*) >/dev/null
	@cmake --build --preset $* -j $(JOBS)

build: $(addprefix build-,$(PRESETS))

# One CTest run over all the builds gives one summary line.
build/CTestTestfile.cmake: Makefile
	@mkdir -p build
	@echo 'subdirs($(foreach p,$(PRESETS),"$(p)"))' >$@

test: build build/CTestTestfile.cmake
	@ctest --test-dir build -j $(JOBS) --output-on-failure --timeout 600 --no-tests=error -LE long

# The tests too long for make test (label "long"): two clean clones built and
# their release zips compared.
test-long: build build/CTestTestfile.cmake
	@ctest --test-dir build --output-on-failure --no-tests=error -L long

# More than a busy shop's day of calls in one process, for memory, handles
# and GUI objects (the CTest configuration "soak"): the T-SQL extension loaded
# and unloaded natively, the kvx run path, and KVX.dll and QUOLAN.dll under
# Wine in both bitnesses. Each prints its figures; the short runs are in make test.
soak: build-native build-win32 build-win64
	@mkdir -p build/soak
	@status=0; for p in native win32 win64; do \
	  ctest --test-dir build/$$p -C soak -L soak_day --timeout 14400 -V >build/soak/$$p.log 2>&1 || status=1; \
	  grep -E '^[0-9]+: (.* loads and unloads |kvx run over|[0-9]+ rounds after|start:|end:|growth per|ok|not ok)|Test +#' \
	    build/soak/$$p.log; \
	done; echo "full output: build/soak/*.log"; exit $$status

# The demo needs kvx alone: a native build that make demo configures first
# leaves out the unit tests (GoogleTest) and the i386 T-SQL extension (the
# i686 compiler); one that exists already keeps its configuration.
demo: deps-demo
	@if [ -f build/native/CMakeCache.txt ]; then cmake --preset native >/dev/null; \
	 else cmake --preset native -DPROJECT_TESTS=OFF -DWINE_PARTS=OFF >/dev/null; fi
	@cmake --build --preset native -j $(JOBS) --target kvx
	@bash scripts/demo.sh

bench: deps
	@cmake --preset native -DBUILD_BENCHMARKS=ON >/dev/null
	@cmake --build --preset native -j $(JOBS)
	@bash scripts/bench.sh

fuzz: build-fuzz
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The customers' install folder (build/dist/Draxel) and the print works' own
# (build/dist/Admin), each with its zip; stripped, their debug information in
# build/dist/debug. Signed when given a certificate: make dist SIGN_CERT=cert.pem
# SIGN_KEY=key.pem (or SIGN_PKCS12=file.p12; SIGN_PASSWORD and SIGN_TIMESTAMP_URL
# in the environment).
export SIGN_CERT SIGN_KEY SIGN_PKCS12 SIGN_TIMESTAMP_URL
dist: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS) --target dist_parts
	@cmake --preset win64 >/dev/null
	@cmake --build --preset win64 -j $(JOBS) --target dist_parts
	@bash installer/make_dist.sh build/dist build/win32/dist_files.txt build/win64/dist_files.txt

clean:
	rm -rf build
