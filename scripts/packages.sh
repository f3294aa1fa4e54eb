# Sourced by scripts/test and scripts/play: installs the Debian packages the build needs,
# through sudo when not root, and nothing when they are all there.
TRESSLY_PACKAGES=(
  cmake make g++ clang clang-format pkg-config libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev libfreetype-dev libpugixml-dev libminizip-dev
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libgl-dev
  default-jdk-headless xvfb xauth
  sox librsvg2-bin
  fonts-liberation2 fonts-quicksand fonts-comfortaa
)

tressly_install_packages() {
  local missing=()
  for p in "${TRESSLY_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
