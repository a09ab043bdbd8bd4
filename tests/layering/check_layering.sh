#!/usr/bin/env bash
# Folders depend one way: platform <- history, resources <- shell <- analyses <- records <- apps.
# Fails when a source includes a header of a folder it may not depend on.
set -u
src="$1"
declare -A allowed=(
  [platform]="platform"
  [history]="history platform"
  [resources]="resources platform"
  [shell]="shell history resources platform"
  [analyses]="analyses shell history resources platform"
  [records]="records analyses shell history resources platform"
)
status=0
for folder in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file includes from $target/, which $folder/ may not depend on"
      status=1
    fi
  done < <(grep -HnE '^#include "[^/"]+/' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null)
done
exit $status
