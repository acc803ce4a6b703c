# A busy machine on purpose, for `scripts/test --busy`: busy loops that keep every core
# oversubscribed while the suites run.
BUSY_HOGS=()

# Starts `count` busy loops. Each one also ends by itself once this shell is gone, so none
# outlives a run that was killed outright.
start_cpu_hogs() {
  local count=$1 owner=$$ i
  for ((i = 0; i < count; i++)); do
    (while kill -0 "$owner" 2>/dev/null; do :; done) &
    BUSY_HOGS+=("$!")
  done
}

stop_cpu_hogs() {
  local pid
  for pid in "${BUSY_HOGS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in "${BUSY_HOGS[@]}"; do
    wait "$pid" 2>/dev/null
  done
  BUSY_HOGS=()
}
