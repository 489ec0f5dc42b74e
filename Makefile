# make run | make test | make package | make bench | make soak | make fuzz | make screenshots | make mutants
JOBS := $(shell nproc)
DEV := build/dev
REL := build/release
BENCH := build/bench
DEPS := bash scripts/install-deps

.PHONY: deps run test package bench soak fuzz screenshots mutants format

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

fuzz:
	@$(DEPS) fuzz
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	bash tests/fuzz/run.sh build/fuzz 600

mutants:
	@$(DEPS) test
	bash tests/mutants/run.sh

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
