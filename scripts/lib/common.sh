# Shared by the scripts: where the checkout is, and how a step is announced.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

announce() { echo "==> $*" >&2; }

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}
