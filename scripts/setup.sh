#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config
  qtbase5-dev qtdeclarative5-dev qttools5-dev qttools5-dev-tools
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qttest libqt5svg5 qtdeclarative5-dev-tools
  libusb-1.0-0-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  locales xvfb xauth xdotool libx11-dev fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale for the locale tests, registered the Debian way:
# any later install or reconfiguration of the locales package rebuilds the
# locale archive from /etc/locale.gen, which keeps only what is listed there.
LOCALE_ENTRY="ru_RU.UTF-8 UTF-8"
if ! grep -qxF "$LOCALE_ENTRY" /etc/locale.gen 2>/dev/null; then
  echo "setup: registering ru_RU.UTF-8 in /etc/locale.gen"
  if grep -qx "# *ru_RU\.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i "s/^# *ru_RU\.UTF-8 UTF-8\$/$LOCALE_ENTRY/" /etc/locale.gen
  else
    echo "$LOCALE_ENTRY" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
fi
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "setup: generating ru_RU.UTF-8"
  $SUDO locale-gen --keep-existing || echo "setup: could not generate ru_RU.UTF-8 (locale tests will skip)"
fi
