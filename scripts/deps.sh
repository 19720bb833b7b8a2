#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run script need,
# when any is missing. Sourced by run.sh and test.sh.
qav_install_deps() {
    # The packaging tests check the package with lintian (and format the manual
    # pages with man-db's man), the AppStream file with appstreamcli, the menu
    # entry with desktop-file-validate, and the completion within bash-completion.
    # The window-system tests start their own X server (xvfb), send keys with
    # xdotool and reach it through Qt's xcb plugin (qt6-qpa-plugins).
    local wanted=(build-essential cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libgmock-dev
                  libbenchmark-dev libmcrypt-dev qt6-l10n-tools
                  lintian man-db appstream desktop-file-utils bash-completion
                  xvfb xdotool qt6-qpa-plugins "$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing missing packages: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}
