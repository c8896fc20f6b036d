#!/usr/bin/env bash
# The Debian package, checked from outside:
#   contents  its file list is exactly the expected tree: every model's VST3
#             and LV2 bundle whole (file for file as the build made them),
#             its Standalone program with a desktop entry, an icon and a
#             manual page, its factory presets; the manual, licence and
#             changelog, the manual's doc-base registration; nothing else
#             (nothing of the build folder). Every binary is hardened (BIND_NOW,
#             RELRO, the stack protector); lintian finds no error and none of
#             the tags of an unhardened build or an unregistered manual, and
#             lv2_validate none in the LV2 bundles.
#   hosted    the demo host loads the VST3 and LV2 bundles from the
#             package's extracted tree by path and measures the same tones
#             as through the build's bundles; a user with an empty documents
#             folder then holds the factory presets, copied once, and a
#             second start copies nothing back after the user deleted one
#             and writes over nothing the user changed.
#
#   package-test.sh contents PACKAGE_FOLDER BUILD FACTS
#   package-test.sh hosted PACKAGE_FOLDER BUILD FACTS DEMO LV2_RENDER
# BUILD is the build tree; FACTS prints each model's facts (oro_model_facts).
set -euo pipefail
mode="$1" package_folder="$2" build="$3" facts="$4"
fail() { echo "FAIL: $*"; exit 1; }
# The version the product record (product.cmake) gives.
product_version() { sed -n 's/^set(ORO_VERSION \([^)]*\))$/\1/p' "$(dirname "$0")/../../product.cmake"; }

shopt -s nullglob
packages=("$package_folder"/*.deb)
[ ${#packages[@]} -eq 1 ] || fail "expected one package in $package_folder, found ${#packages[@]} (build the target oro_deb)"
package="${packages[0]}"
echo "package: $package ($(stat -c %s "$package") bytes)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
dpkg-deb -x "$package" "$tree"

mapfile -t models < <("$facts" --models)

# The Release artefacts of a model as the build made them.
# shellcheck source=/dev/null
source "$build/models.sh"
artefacts() {
    echo "${ORO_ARTEFACTS[$1]}"
}

# same_code BUILT SHIPPED: the shipped binary holds the built one's code and
# data, section for section (the package strips symbols and notes only).
same_code() {
    local section
    for section in .text .rodata .data .init_array; do
        objcopy -O binary --only-section="$section" "$1" "$work/built.section"
        objcopy -O binary --only-section="$section" "$2" "$work/shipped.section"
        [ -s "$work/built.section" ] || return 1
        cmp -s "$work/built.section" "$work/shipped.section" || return 1
    done
}

check_contents() {
    local expected="$work/expected" actual="$work/actual"
    : > "$expected"
    for id in "${models[@]}"; do
        local name desktop
        name="$("$facts" "$id" name)"
        desktop="${name,,}"
        (cd "$(artefacts "$id")/VST3" && find "$name.vst3" -type f) | sed 's|^|usr/lib/vst3/|' >> "$expected"
        (cd "$(artefacts "$id")/LV2" && find "$name.lv2" -type f) | sed 's|^|usr/lib/lv2/|' >> "$expected"
        (cd "$build/factory-presets" && find "$name" -type f) | sed 's|^|usr/share/oro-ql/presets/|' >> "$expected"
        [ -n "$(find "$build/factory-presets/$name" -type f -name "*$("$facts" "$id" extension)")" ] \
            || fail "the build holds no factory presets of $name"
        printf '%s\n' "usr/bin/$name" "usr/share/applications/$desktop.desktop" \
            "usr/share/icons/hicolor/256x256/apps/$desktop.png" "usr/share/man/man1/$name.1.gz" >> "$expected"
    done
    printf '%s\n' "usr/share/doc/oro-ql/copyright" "usr/share/doc/oro-ql/changelog.gz" \
        "usr/share/doc/oro-ql/ORO-QL Manual.pdf" "usr/share/doc-base/oro-ql" >> "$expected"
    sort -o "$expected" "$expected"
    (cd "$tree" && find . -type f -o -type l) | sed 's|^\./||' | sort > "$actual"
    if ! diff -u "$expected" "$actual"; then
        fail "the package's files are not the expected tree (- expected, + in the package)"
    fi
    echo "files: $(wc -l < "$actual"), as expected"

    # The bundles whole: every file of the build's bundles, each the same
    # (a shared object perhaps without its symbol table).
    for id in "${models[@]}"; do
        local name
        name="$("$facts" "$id" name)"
        for kind in VST3:vst3 LV2:lv2; do
            IFS=: read -r folder suffix <<< "$kind"
            while IFS= read -r -d '' file; do
                local relative="${file#"$(artefacts "$id")/$folder/"}"
                local shipped="$tree/usr/lib/$suffix/$relative"
                if [[ "$file" == *.so ]]; then
                    [ -x "$shipped" ] || fail "$relative is not executable in the package"
                    same_code "$file" "$shipped" || fail "$relative: its code differs from the build's"
                else
                    cmp -s "$file" "$shipped" || fail "$relative differs from the build's"
                fi
            done < <(find "$(artefacts "$id")/$folder/$name.$suffix" -type f -print0)
        done
        same_code "$(artefacts "$id")/Standalone/$name" "$tree/usr/bin/$name" || fail "usr/bin/$name: its code differs from the build's"
        grep -q "^Exec=$name\$" "$tree/usr/share/applications/${name,,}.desktop" || fail "the desktop entry does not start $name"
    done

    # Nothing of the build tree: no path into it in any file.
    if grep -rlF "$build" "$tree"; then
        fail "these files name the build folder"
    fi

    local control
    control="$(dpkg-deb -f "$package")"
    echo "$control"
    for field in "Package: oro-ql" "Version: $(product_version)" "Section: sound" "Provides: lv2-plugin, vst3-plugin" "Architecture: $(dpkg --print-architecture)"; do
        grep -qx "$field" <<< "$control" || fail "the control file lacks \"$field\""
    done
    grep -q "^Maintainer: .*<.*@.*>" <<< "$control" || fail "no maintainer with an address"
    grep -q "^Depends: .*libc6" <<< "$control" || fail "the dependencies were not computed from the binaries"
    # Nothing runs at install time.
    [ -z "$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -E 'preinst|postinst|prerm|postrm|config$' || true)" ] \
        || fail "the package has maintainer scripts"

    # Modes and owners from the install rules alone: the package made again
    # under a umask that lets the group write gives every entry to root,
    # folders and programs 0755, everything else 0644.
    local loose="$work/umask-002"
    (umask 002 && cd "$build" && cpack --config CPackConfig.cmake -D CPACK_OUTPUT_FILE_PREFIX="$loose" -D CPACK_PACKAGE_DIRECTORY="$loose" > "$work/umask-002.log" 2>&1) \
        || { cat "$work/umask-002.log"; fail "the package could not be made under umask 002"; }
    for made in "$package" "$loose"/*.deb; do
        local wrong
        wrong="$(dpkg-deb -c "$made" | awk '
            $2 != "root/root" { print; next }
            /^d/ && $1 != "drwxr-xr-x" { print; next }
            /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" { print; next }
            /^-rwx/ && $NF !~ /(\.so|^\.\/usr\/bin\/[^\/]*)$/ { print }')"
        [ -z "$wrong" ] || { echo "$wrong"; fail "$(basename "$made") (umask $([ "$made" = "$package" ] && echo of the build || echo 002)) holds entries of other owners or modes"; }
    done
    echo "modes: root/root, 0755 folders and programs, 0644 the rest (also made under umask 002)"

    # Hardened as Debian builds its binaries: every shipped binary is linked
    # with BIND_NOW and uses the stack protector.
    while IFS= read -r -d '' binary; do
        [[ "$(file -b "$binary")" == ELF* ]] || continue
        local relative="${binary#"$tree/"}" dynamic segments symbols
        dynamic="$(readelf -d "$binary")"
        segments="$(readelf -l -W "$binary")"
        symbols="$(readelf --dyn-syms -W "$binary")"
        grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<< "$dynamic" || fail "$relative is not linked with BIND_NOW"
        grep -q 'GNU_RELRO' <<< "$segments" || fail "$relative has no RELRO"
        grep -q '__stack_chk_fail' <<< "$symbols" || fail "$relative does not use the stack protector"
    done < <(find "$tree/usr/bin" "$tree/usr/lib" -type f -print0)

    # lintian: no error, and none of the tags of an unhardened or
    # unregistered build, which it reports only as information.
    echo "lintian:"
    local report
    report="$(lintian -I --fail-on error --tag-display-limit 0 "$package")" || { echo "$report"; fail "lintian found errors"; }
    echo "$report"
    for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro \
               possible-documentation-but-no-doc-base-registration; do
        ! grep -q " $tag" <<< "$report" || fail "lintian reports $tag"
    done

    # lv2_validate with LV2's own descriptions (lv2-dev) beside the bundles.
    for id in "${models[@]}"; do
        local name report
        name="$("$facts" "$id" name)"
        report="$(lv2_validate "$tree/usr/lib/lv2/$name.lv2"/*.ttl 2>&1)" || true
        echo "lv2_validate $name.lv2: $(grep '^Found' <<< "$report")"
        if ! grep -q '^Found 0 errors' <<< "$report" || grep -q '^error' <<< "$report"; then
            echo "$report" | grep -A3 '^error'
            fail "lv2_validate found errors in $name.lv2"
        fi
    done
}

# The demo's report with the bundles' folders left out.
demo_report() {
    local demo="$1" render="$2" root="$3"
    shift 3
    "$demo" --lv2-render "$render" "$@" | sed "s|$root||g"
}

check_hosted() {
    local demo="$1" render="$2"
    local home="$work/home"
    mkdir -p "$home"
    local bundles=() built=()
    for id in "${models[@]}"; do
        local name
        name="$("$facts" "$id" name)"
        bundles+=("$tree/usr/lib/vst3/$name.vst3" "$tree/usr/lib/lv2/$name.lv2")
        built+=("$(artefacts "$id")/VST3/$name.vst3" "$(artefacts "$id")/LV2/$name.lv2")
    done

    # The user: an empty home with its own documents and settings folders.
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
    from_package="$(demo_report "$demo" "$render" "$tree" "${bundles[@]}")" || { echo "$from_package"; fail "the package's bundles do not all load and agree"; }
    echo "$from_package"
    from_build="$(HOME="$work/build-home" XDG_CONFIG_HOME="$work/build-home/.config" demo_report "$demo" "$render" "$build" "${built[@]}")" \
        || { echo "$from_build"; fail "the build's bundles do not all load and agree"; }
    tones() { grep -E '^  [A-Za-z].* +-?[0-9]+\.[0-9]{2} ' <<< "$1"; }
    [ -n "$(tones "$from_package")" ] || fail "no tones measured"
    diff -u <(tones "$from_build") <(tones "$from_package") || fail "the package's bundles measure other tones than the build's"
    grep -c "they sound the same" <<< "$from_package" | grep -qx "${#models[@]}" || fail "an LV2 bundle of the package does not sound as its VST3"
    echo "tones measured through the package's bundles: as through the build's"

    # The first use copied every factory preset into the documents folder.
    for id in "${models[@]}"; do
        local name presets marker
        name="$("$facts" "$id" name)"
        presets="$home/Documents/Tolvar/Presets/$name"
        marker="$XDG_CONFIG_HOME/Tolvar/$name factory presets"
        diff -r "$tree/usr/share/oro-ql/presets/$name" "$presets" || fail "the first use did not copy the factory presets of $name"
        [ -f "$marker" ] || fail "no marker of the first use of $name"
        echo "$name: $(find "$presets" -type f | wc -l) factory presets copied on first use, remembered in $marker"
    done

    # The Standalone program started as a desktop menu starts it, by its bare
    # name through PATH from the home folder, and through a link: each finds
    # the package's copy from its real file and copies the presets for a new
    # user. (It runs until the timeout ends it.)
    local first
    first="$("$facts" "${models[0]}" name)"
    mkdir -p "$work/links"
    ln -sfn "$tree/usr/bin/$first" "$work/links/$first"
    for how in path link; do
        local fresh="$work/$how-home"
        mkdir -p "$fresh"
        if [ "$how" = path ]; then
            (cd "$fresh" && HOME="$fresh" XDG_CONFIG_HOME="$fresh/.config" PATH="$tree/usr/bin:$PATH" timeout --kill-after=5 10 "$first" > /dev/null 2>&1) || true
        else
            (cd "$fresh" && HOME="$fresh" XDG_CONFIG_HOME="$fresh/.config" timeout --kill-after=5 10 "$work/links/$first" > /dev/null 2>&1) || true
        fi
        diff -r "$tree/usr/share/oro-ql/presets/$first" "$fresh/Documents/Tolvar/Presets/$first" \
            || fail "$first started through $how found no installed factory presets"
        [ -f "$fresh/.config/Tolvar/$first factory presets" ] || fail "$first started through $how wrote no marker"
        echo "$first started through $how: the factory presets copied"
    done

    # The user deletes one preset and changes another; the next start leaves both so.
    local name="$("$facts" "${models[0]}" name)"
    local presets="$home/Documents/Tolvar/Presets/$name"
    mapfile -t files < <(cd "$presets" && find . -type f | sort)
    [ ${#files[@]} -ge 2 ] || fail "too few factory presets to check"
    rm "$presets/${files[0]}"
    echo mine > "$presets/${files[1]}"
    "$demo" "$tree/usr/lib/vst3/$name.vst3" > /dev/null || fail "the second start failed"
    [ ! -e "$presets/${files[0]}" ] || fail "a deleted factory preset came back"
    [ "$(cat "$presets/${files[1]}")" = mine ] || fail "a changed factory preset was overwritten"
    echo "a second start left a deleted and a changed factory preset as the user left them"
}

case "$mode" in
    contents) check_contents ;;
    hosted) check_hosted "$5" "$6" ;;
    *) fail "no mode $mode" ;;
esac
