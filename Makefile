# Entry points the README and CI use. Everything goes through CMake + Ninja.
JOBS      ?= $(shell nproc)
BUILD     ?= build
ASAN      ?= build-asan
BUILDTYPE ?= RelWithDebInfo
ARGS      ?=
BENCH_OUT ?= $(BUILD)/bench-results
WEB       ?= build-web

# Leak checking works here; third-party GL / X11 / SDL / OpenAL leaks are suppressed in scripts/lsan.supp.
export ASAN_OPTIONS  ?= detect_leaks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS  ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: all deps configure build test run bench bench-peer bench-baseline bench-render-baseline sanitize clean web web-test web-check \
  serve-web bench-web

all: build

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILDTYPE)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j$(JOBS)

run: build
	$(BUILD)/app/skyvane $(ARGS)

# Runs every benchmark program the build made, PASSES times over (interleaved: the whole set once,
# then again), into $(BENCH_OUT)/pass-N/, and writes $(BENCH_OUT)/summary.json from them (the
# median and range of each figure, its goal and whether every pass met it). No programs built
# yet is not an error.
PASSES ?= 3
bench: build
	@mkdir -p $(BENCH_OUT)
	@progs=$$(find $(BUILD)/bench -maxdepth 2 -type f -perm -u+x -name 'bench_*' 2>/dev/null | sort); \
	if [ -z "$$progs" ]; then echo "bench: no benchmark programs built yet"; exit 0; fi; \
	rm -rf $(BENCH_OUT)/pass-*; \
	for p in $$(seq 1 $(PASSES)); do \
	  mkdir -p $(BENCH_OUT)/pass-$$p; \
	  cat /proc/loadavg > $(BENCH_OUT)/pass-$$p/loadavg; \
	  for b in $$progs; do \
	    name=$$(basename $$b); \
	    echo "== pass $$p: $$name"; \
	    $$b --benchmark_out=$(BENCH_OUT)/pass-$$p/$$name.json --benchmark_out_format=json | tee $(BENCH_OUT)/pass-$$p/$$name.txt || exit 1; \
	  done; \
	  cat /proc/loadavg >> $(BENCH_OUT)/pass-$$p/loadavg; \
	done; \
	python3 scripts/bench-summary --markdown $(BENCH_OUT)

# The streaming workload beside the peer engine (installs it when missing); adds its figures to
# summary.json.
bench-peer: build
	@BENCH_OUT=$(BENCH_OUT) BUILD=$(BUILD) bash scripts/bench-peer $(PASSES)

# The run frame beside the same benchmark built from the commit before the run-frame work (built
# once under $(BUILD)); adds the ratio to summary.json. Not part of CI.
bench-baseline: build
	@BENCH_OUT=$(BENCH_OUT) BUILD=$(BUILD) bash scripts/bench-baseline

# The 3D view's shading at render scale 1 beside commit 1a8b8b9's (built once under $(BUILD));
# adds the ratio to summary.json. Not part of CI.
bench-render-baseline: build
	@BENCH_OUT=$(BENCH_OUT) BUILD=$(BUILD) bash scripts/bench-render-baseline

sanitize: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILDTYPE) -DSKYVANE_SANITIZE=ON -DSKYVANE_BENCH=OFF
	cmake --build $(ASAN) -j$(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure --no-tests=error -j$(JOBS)

# The browser build: a static site in $(WEB)/site/ (serve it and open index.html). The
# libraries it links are built once from Debian's sources by scripts/install-web-deps.
# Debian's Emscripten finds its JavaScript helpers through NODE_PATH.
web: export NODE_PATH := /usr/share/nodejs
# The Persian sheet is shaped by a build-machine tool, and the home-screen icons are drawn by
# the native game headless, so the native build makes both first.
web: configure
	cmake --build $(BUILD) -j$(JOBS) --target skyvane_shape_sheet skyvane
	@WEB_BUILD=$(CURDIR)/$(WEB) JOBS=$(JOBS) bash scripts/install-web-deps
	emcmake cmake -S . -B $(WEB)/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYVANE_BENCH=OFF \
	  -DSKYVANE_WEB_PREFIX=$(CURDIR)/$(WEB)/prefix -DSKYVANE_SITE_DIR=$(CURDIR)/$(WEB)/site \
	  -DSKYVANE_SHAPE_SHEET=$(CURDIR)/$(BUILD)/app/skyvane_shape_sheet \
	  -DSKYVANE_NATIVE_GAME=$(CURDIR)/$(BUILD)/app/skyvane
	cmake --build $(WEB)/game -j$(JOBS)

# The headless suite as wasm under node (the tests that start processes stay native).
web-test: web
	ctest --test-dir $(WEB)/game --output-on-failure --no-tests=error -j$(JOBS)

# The site in headless Chromium on a phone's touch screen (tests/web/).
web-check: web
	bash tests/web/run-browser-test $(WEB)/site

# The site on http://127.0.0.1:$(PORT)/, each file brotli- or gzip-compressed where the browser
# accepts it, for local play (and what the browser tests use).
PORT ?= 8080
serve-web: web
	node tests/web/serve.mjs $(WEB)/site $(PORT)

# The site's load over a throttled phone network (9 Mb/s, 150 ms round trip) in headless
# Chromium: bytes before the first frame and its time, added to $(BENCH_OUT)/summary.json.
bench-web: web
	@mkdir -p $(BENCH_OUT)
	bash tests/web/run-browser-test --bench $(WEB)/site $(CURDIR)/$(BENCH_OUT)
	python3 scripts/bench-summary $(BENCH_OUT)

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB)
