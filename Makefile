# Two entry points: `make run` builds and starts QarnCompiler (only what it needs), `make test` builds
# and runs every test.
# Further: `make sanitize-test` (the test suite under AddressSanitizer and UndefinedBehaviorSanitizer),
# `make fuzz` (the fuzz targets, each for FUZZ_TIME seconds), `make bench` (the benchmarks).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-perf
JOBS ?= $(shell nproc)
FUZZ_TIME ?= 60
FUZZ_TARGETS = compile config settings
# The fuzz targets write an object file or a settings file at every input, and every such file is
# synced to the disk before it replaces the old one: their scratch files live in memory.
FUZZ_TMPDIR ?= $(shell [ -d /dev/shm ] && echo /dev/shm || echo /tmp)
# WERROR=ON makes every compiler warning an error (CI sets it).
WERROR ?= OFF

.PHONY: setup configure build run test sanitize-test fuzz bench format-check clean

setup:
	./scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQARN_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds only what the program needs (not the tests or benchmarks), then starts it.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target QarnCompiler
	./$(BUILD)/QarnCompiler

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole test suite with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer; any
# finding fails the test it happens in.
sanitize-test: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQARN_SANITIZE=ON -DQARN_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Builds the libFuzzer targets (clang, ASan + UBSan), runs every kept regression input once, then
# fuzzes each target for FUZZ_TIME seconds from the seed corpora of tests/golden/. A finding is
# written to $(FUZZ_BUILD)/artifacts/ and fails the run.
fuzz: setup
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./$(FUZZ_BUILD)/fuzz_seed_corpus . $(FUZZ_BUILD)/seeds
	mkdir -p $(FUZZ_BUILD)/artifacts
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t fuzz/regressions/$$t && \
	  TMPDIR=$(FUZZ_TMPDIR) ./$(FUZZ_BUILD)/fuzz_$$t -runs=0 -timeout=10 fuzz/regressions/$$t || exit 1; \
	done
	for t in $(FUZZ_TARGETS); do \
	  dict=""; [ -f $(FUZZ_BUILD)/seeds/$$t.dict ] && dict="-dict=$(FUZZ_BUILD)/seeds/$$t.dict"; \
	  echo "fuzzing $$t for $(FUZZ_TIME) s"; \
	  TMPDIR=$(FUZZ_TMPDIR) ./$(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- $$dict \
	    $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/seeds/$$t fuzz/regressions/$$t \
	    > $(FUZZ_BUILD)/fuzz-$$t.log 2>&1 \
	  || { tail -n 60 $(FUZZ_BUILD)/fuzz-$$t.log; exit 1; }; \
	  grep -E "^stat::number_of_executed_units|^Done" $(FUZZ_BUILD)/fuzz-$$t.log; \
	done

# The benchmarks (Google Benchmark) in an optimised build; every executable named *_bench runs.
bench: setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/*_bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# Every tracked C++ file must be in the tree's one format (.clang-format).
format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
