# make run | make test | make bench | make soak | make fuzz
JOBS := $(shell nproc)
DEV := build/dev
REL := build/release

.PHONY: deps run test bench soak fuzz format

deps:
	@bash scripts/install-deps

$(REL)/build.ninja: | deps
	cmake --preset release >/dev/null

$(DEV)/build.ninja: | deps
	cmake --preset dev >/dev/null

run: deps $(REL)/build.ninja
	cmake --build $(REL) -j $(JOBS) --target pathsprint
	$(REL)/app/pathsprint

test: deps $(DEV)/build.ninja
	cmake --build $(DEV) -j $(JOBS)
	ctest --test-dir $(DEV) -j $(JOBS) --output-on-failure

bench: deps $(REL)/build.ninja
	cmake --build $(REL) -j $(JOBS)
	bash bench/run_all.sh $(REL)

soak: deps $(DEV)/build.ninja
	cmake --build $(DEV) -j $(JOBS) --target soak_runner
	bash tests/reliability/soak.sh $(DEV) 500

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	bash tests/fuzz/run.sh build/fuzz 600

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
