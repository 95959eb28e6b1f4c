#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators.
set -euo pipefail
data=$1
desktop-file-validate "$data/io.github.ondileta.Ondileta.desktop"
appstreamcli validate --no-net "$data/io.github.ondileta.Ondileta.metainfo.xml"
