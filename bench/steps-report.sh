# shellcheck shell=bash
# Sourced by bench/steps and bench/wine: the medians of the window steps,
# one line "hand-over banner OK" per run in $2, as table rows named for $1.
report_steps() {
    local where=$1 gaps=$2 step column goal what value met
    median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    for step in "1 5 hand-over: splash gone, main mapped" "2 1 page: main gone, page mapped" "3 1 OK: page gone, main mapped"; do
        read -r column goal what <<<"$step"
        value=$(sed '/^$/d' <<<"$gaps" | cut -d' ' -f"$column" | median)
        met=$(awk -v v="$value" -v g="$goal" 'BEGIN { print (v <= g) ? "met" : "MISSED" }')
        printf '| %-40s | %12s | %10s | %12s | %-14s | %-6s |\n' "$what ($where)" "$value ms" "" "" "within $goal ms" "$met"
    done
}
