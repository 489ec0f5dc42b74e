# make run | make test | make package | make deb | make bench | make soak | make fuzz | make screenshots
# make mutants | make balance | make race-frames
# make web | make web-serve
JOBS := $(shell nproc)
DEV := build/dev
REL := build/release
BENCH := build/bench
WEB := build/web
WEB_PORT ?= 8080
DEPS := bash scripts/install-deps

.PHONY: deps run test package deb bench soak fuzz screenshots mutants format web web-serve balance race-frames

deps:
	@$(DEPS) all

run:
	@$(DEPS) run
	cmake --preset release >/dev/null
	cmake --build $(REL) -j $(JOBS) --target pathsprint
	$(REL)/app/pathsprint

test:
	@$(DEPS) test
	cmake --preset dev >/dev/null
	cmake --build $(DEV) -j $(JOBS)
	ctest --test-dir $(DEV) -j $(JOBS) --output-on-failure

package:
	@$(DEPS) package
	cmake --preset release >/dev/null
	cmake --build $(REL) -j $(JOBS)
	cd $(REL) && cpack -G DEB
	@ls $(REL)/*.deb

# The Debian source and binary packages from debian/, built in a copy of the tree and checked by lintian.
deb:
	@$(DEPS) package
	bash scripts/debian-package build/deb
	@ls build/deb/*.deb

bench:
	@$(DEPS) bench
	cmake --preset bench >/dev/null
	cmake --build $(BENCH) -j $(JOBS)
	bash bench/run_all.sh $(BENCH)

soak:
	@$(DEPS) test
	cmake --preset dev >/dev/null
	cmake --build $(DEV) -j $(JOBS) --target soak_runner
	bash tests/reliability/soak.sh $(DEV) 500 --judge-heap

screenshots:
	@$(DEPS) test
	cmake --preset release >/dev/null
	cmake --build $(REL) -j $(JOBS) --target pathsprint contact_sheet
	bash scripts/screenshots $(REL)

# A won and a lost race frame by frame at 1280x720 and 720x1280, with what the speakers got.
race-frames:
	@$(DEPS) test
	cmake --preset release >/dev/null
	cmake --build $(REL) -j $(JOBS) --target pathsprint
	bash scripts/race-frames $(REL)

# How close every level's race is, with each runner and for a player who never lets go.
balance:
	@$(DEPS) test
	cmake --preset release >/dev/null
	cmake --build $(REL) -j $(JOBS) --target balance
	$(REL)/app/balance content

fuzz:
	@$(DEPS) fuzz
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	bash tests/fuzz/run.sh build/fuzz 600

mutants:
	@$(DEPS) test
	bash tests/mutants/run.sh

# The browser build: the deployable page in build/web/dist (the web libraries are built once into
# build/web/libs); web-serve serves that folder alone with nginx, as deployed.
web:
	@$(DEPS) web
	cmake --preset web >/dev/null
	cmake --build $(WEB) -j $(JOBS)

web-serve: web
	@echo "pathsprint: open http://127.0.0.1:$(WEB_PORT)/ in a browser (Ctrl+C stops the server)"
	bash scripts/web-serve $(WEB)/dist $(WEB_PORT)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
