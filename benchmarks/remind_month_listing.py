#!/usr/bin/env python3
"""Times a command-line reminder calendar (Debian's `remind`) listing one month of the 10,000
reminders that CalendarBenchmark's MonthOccurrenceLists lists through the core's day queries, for
the comparison of the calendar's speed target. Usage: remind_month_listing.py [runs]

The reminders follow CalendarBenchmark's MixedRunTime(index): every date kind in turn, the time of
day, weekday set and interval from the index. Each is written as the nearest REM line."""

import statistics
import subprocess
import sys
import tempfile
import time

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
WEEKDAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]


def weekday_names(bits):
    return " ".join(name for bit, name in enumerate(WEEKDAYS) if bits & (1 << bit))


def rem_line(index):
    date_kind = index % 12
    fixed_time = (index // 12) % 7 == 0
    month, day = 1 + index % 12, 1 + index % 28
    hour, minute = index % 24, index % 60
    weekdays = weekday_names(1 + index % 127)
    every = 1 + index % 30
    trigger = {
        0: f"{day} {MONTHS[month - 1]} 2026",
        1: "",
        2: weekdays,
        3: "Mon Tue Wed Thu Fri",
        4: "Sat Sun",
        5: f"{day}",
        6: "1",
        7: "1 --1",
        8: f"{weekdays} 1",
        9: f"{weekdays} 1 --7",
        10: f"{day} {MONTHS[month - 1]}",
        11: f"{day} {MONTHS[month - 1]} 2026 *{every}",
    }[date_kind]
    at = f" AT {hour:02d}:{minute:02d}" if fixed_time else ""
    return f"REM {trigger}{at} MSG Reminder {index:05d}\n"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    with tempfile.NamedTemporaryFile("w", suffix=".rem") as script:
        script.writelines(rem_line(index) for index in range(10000))
        script.flush()
        command = ["remind", "-s", script.name, "1", "Dec", "2026"]
        entries = len(subprocess.run(command, capture_output=True, text=True, check=True).stdout.splitlines())
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run(command, capture_output=True, check=True)
            times.append((time.perf_counter() - start) * 1000)
    print(f"remind -s, December 2026: {entries} entries, median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f} ms) over {runs} runs")


if __name__ == "__main__":
    main()
