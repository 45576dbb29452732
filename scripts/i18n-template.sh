#!/usr/bin/env bash
# Writes assets/i18n/casino.pot, the template of every text a player reads, from the i18n::Tr,
# i18n::Live and i18n::Mark calls of the game's code (xgettext, of Debian's gettext package).
# With --check it writes nothing and fails when the template in the tree is not current.
# A translator's catalogue follows the template with msgmerge (see README.md, Languages).
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/i18n/casino.pot
mode=write
if [[ "${1:-}" == "--check" ]]; then mode=check; fi
if ! command -v xgettext >/dev/null; then
  echo "i18n-template: xgettext is missing (Debian package gettext; scripts/setup.sh --dev installs it)" >&2
  exit 2
fi

# The code a player's texts live in, and the generator's pictures with words on them; tests,
# the other tools and benchmarks are left out.
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' |
  awk '!/^(tests|bench|platform)\// && (!/^tools\// || /^tools\/assetgen\/(ui_buttons|lotto)\.cpp$/)' |
  LC_ALL=C sort)

fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
LC_ALL=C.UTF-8 xgettext --language=C++ --from-code=UTF-8 --sort-output --no-wrap \
  --keyword= --keyword=Tr:1,1t --keyword=Tr:1c,2,2t --keyword=Live:1,1t --keyword=Live:1c,2,2t \
  --keyword=Mark:1,1t --keyword=Mark:1c,2,2t \
  --package-name=casino --msgid-bugs-address="the issues of the casino repository" \
  --add-location=file \
  -o "$fresh" "${sources[@]}" 2> >(grep -v 'non-ASCII\|cause problems\|different from yours\|pure ASCII msgid\|^ \{20,\}' >&2)
# The page's own words, before the game runs (its loading and failure messages).
LC_ALL=C.UTF-8 xgettext --language=JavaScript --from-code=UTF-8 --sort-output --no-wrap \
  --join-existing --keyword= --keyword=tr:1 --add-location=file \
  -o "$fresh" platform/web/page.js 2> >(grep -v 'non-ASCII\|cause problems\|different from yours\|pure ASCII msgid\|^ \{20,\}' >&2)
# The date would make every run differ.
sed -i '/^"POT-Creation-Date:/d' "$fresh"

if [[ "$mode" == check ]]; then
  if ! diff -u "$out" "$fresh"; then
    echo "i18n-template: $out is not current: run scripts/i18n-template.sh" >&2
    exit 1
  fi
  echo "i18n-template: $out is current"
else
  cp "$fresh" "$out"
  echo "i18n-template: wrote $out ($(grep -c '^msgid ' "$out") texts)"
fi
