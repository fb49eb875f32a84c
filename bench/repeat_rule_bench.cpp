// Cost of the repeat-rule searches the task list and the repeat calendar run per task.
#include "models/repeat_rule.h"

#include <benchmark/benchmark.h>

using namespace brevola;

namespace {

void occurrencesOverAYearOfAWeeklyRule(benchmark::State& state) {
    const RepeatRule rule = *RepeatRule::parse(QStringLiteral("R1;f=W;d=MO,WE,FR;t=08:00"));
    const DateTime start = DateTime::utc(2023, 6, 15);
    const DateTime from = DateTime::utc(2024, 1, 1);
    const DateTime to = DateTime::utc(2024, 12, 31);
    for (auto _ : state) {
        int count = 0;
        for (const DateTime& day : rule.occurrencesBetween(from, to, start)) {
            benchmark::DoNotOptimize(day);
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(occurrencesOverAYearOfAWeeklyRule)->Unit(benchmark::kMicrosecond);

// A rule that arrives by sync with a huge interval must not walk millions of days.
void nextOccurrenceOfAHugeInterval(benchmark::State& state) {
    const RepeatRule rule = *RepeatRule::parse(QStringLiteral("R1;f=Y;i=100000"));
    const DateTime start = DateTime::utc(2024, 3, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rule.nextOccurrence(start, start));
    }
}
BENCHMARK(nextOccurrenceOfAHugeInterval)->Unit(benchmark::kMicrosecond);

void parseAndSerialize(benchmark::State& state) {
    const QString text = QStringLiteral("R1;f=W;i=2;d=MO,TH;t=07:30;lead=1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(RepeatRule::parse(text)->serialize());
    }
}
BENCHMARK(parseAndSerialize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
