# The two set-up commands: `make run` and `make test`. Both install whatever
# Debian packages are missing, configure once and build incrementally.
# `make test` leaves out the slow proof that the package builds reproducibly;
# `make test-package` runs it, and CI (.ci/run) runs both.

BUILD      ?= build
ASAN_BUILD ?= build-asan
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps test-deps npm-deps build run test test-package test-sanitize bench clean

all: build

deps:
	@tools/install-deps deps/build.txt

# What packaging (packaging/build-package) and the tests need from Debian,
# besides what building needs. Each step's apt-get runs after the one before.
test-deps: deps
	@tools/install-deps deps/package.txt deps/test.txt

# The npm packages that only some tests use (tests/validate).
npm-deps: test-deps
	@tools/install-npm-deps

# Configuring looks for the packages: after they are installed, also under -j.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKOLBRIN_SANITIZE=ON -DKOLBRIN_BUILD_BENCH=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		echo "MyKolbrin ist gebaut ($(BUILD)/src/ui/kolbrin), aber es gibt keine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)."; \
		echo "Starten Sie 'make run' in einer Desktop-Sitzung oder z. B. mit 'xvfb-run -a make run'."; \
		exit 1; \
	fi
	@exec $(BUILD)/src/ui/kolbrin

# Every test but those labelled slow.
test: test-deps npm-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

# The tests labelled slow: tst_packagebuild builds the Debian package twice
# from copies of the tree and compares the bytes. It builds with every core
# itself, so it runs alone.
test-package: test-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target tst_packagebuild
	cd $(BUILD) && ctest --output-on-failure -L slow

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
test-sanitize: test-deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --output-on-failure -j $(JOBS) -LE nosanitize

bench: build
	@for b in $$(find $(BUILD)/bench -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do \
		echo "== $$b"; $$b; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
