#!/usr/bin/env bash
# The wings are layers: a file may include only headers of its own wing or of wings below it.
# Usage: layers.sh SOURCE_DIR WING... (lowest first, as the build links them).
# The content generator stands beside the game and may use the platform only.
set -u
src=$1
shift
wings=("$@")
declare -A rank
for i in "${!wings[@]}"; do rank[${wings[$i]}]=$i; done

bad=0
check() {  # check FILE RANK: every include of a wing ranked above RANK is a fault
  local file=$1 own=$2 line target
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%/*}
    [[ -n "${rank[$target]+x}" ]] || continue
    if ((rank[$target] > own)); then
      echo "${file#"$src"/}: includes ${line#*\#include } from a higher wing"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$file")
}

for wing in "${wings[@]}"; do
  for file in "$src/$wing"/*.cpp "$src/$wing"/*.h; do
    [[ -e "$file" ]] && check "$file" "${rank[$wing]}"
  done
done
for file in "$src"/content/*.cpp "$src"/content/*.h; do
  [[ -e "$file" ]] && check "$file" "${rank[platform]}"
done
((bad == 0)) && echo "layers: every include points down (${wings[*]})"
exit "$bad"
