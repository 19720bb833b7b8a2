#!/usr/bin/env bash
# Creates QAV Demo's per-machine data tree under ROOT, the common
# application-data folder the program is told about (/var/lib/ for an
# installation, or the folder in QAV_COMMON_APPDATA):
#
#   ROOT/QORVA/MERIX/All/Log
#   ROOT/QORVA/MERIX/All/User/option.usr   (the default options)
#
# The program never creates these folders and ends at start-up when one is
# missing; a missing option.usr would greet the first user with the "options
# file appears to be corrupt" message, so the default one is put in place.
#
# Usage: create-data-tree.sh [--group GROUP] ROOT
#
# Without --group the tree belongs to whoever runs the script (folders 0755):
# a tree for one user, such as the one scripts/run.sh makes in the home folder.
#
# With --group the tree is shared by the members of GROUP, the accounts that
# take exams on this machine (the installation uses the group qav-demo and
# creates it when it is missing, which needs root). Log and User are owned by
# GROUP with mode 2775, ErrorLog.log is created in Log with mode 0664, and
# the lock file User/.lock, which every program takes turns on while it
# changes the saved work, with mode 0644.
#
# Why a group, not world-writable folders:
# - The program shares one options file, one set of saved work and one score
#   history between everyone who runs it, and changes them by writing a
#   temporary file and renaming it over the old one. That needs write access
#   to the folder, not ownership of the file.
# - A sticky folder (1777, as /tmp) forbids renaming over or deleting another
#   account's file: once one account (or this script, as root) has written
#   option.usr, nobody else could ever change the options, load or clear
#   another's saved work, or extend the score history.
# - A plain world-writable folder (0777) works, but lets every local account,
#   system services included, plant or replace the files that each user's
#   program then reads. A group keeps that to the accounts that take exams.
# - The setgid bit gives new files in Log and User the group. The program
#   gives the files it creates there read and write for the folder's group
#   whatever each member's umask (0660 under 077, 0664 under 022), never write
#   for others, so members read, append to and replace (by rename, allowed by
#   the folder's mode) each other's files. ErrorLog.log is still created here,
#   group-writable, for programs of earlier versions.
# - QORVA, MERIX and All stay 0755 and owned by the caller, so no member can
#   swap Log or User for a link.
#
# Whatever is already there is left as it is: existing folders keep their
# owner and mode (an administrator's own choice survives an upgrade; a shared
# folder that members cannot write is reported), and an existing option.usr or
# ErrorLog.log, or anything else at those names, is never touched. Running the
# script again changes nothing.
set -euo pipefail

usage() {
    echo "Usage: $0 [--group GROUP] ROOT" >&2
    exit 2
}

group=""
while (($#)); do
    case "$1" in
        --group) (($# >= 2)) || usage; group="$2"; shift 2 ;;
        --group=*) group="${1#--group=}"; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
(($# == 1)) || usage
root="$1"

fail() {
    echo "create-data-tree: $*" >&2
    exit 1
}

# The program takes a relative data root for a failed lookup, so none is accepted here.
[[ "$root" == /* ]] || fail "the data root must be an absolute path: $root"
[[ -z "$group" || "$group" =~ ^[A-Za-z_][A-Za-z0-9_.-]*$ ]] || fail "not a group name: $group"

if [[ -n "$group" ]] && ! getent group "$group" >/dev/null; then
    [[ $(id -u) -eq 0 ]] || fail "the group $group does not exist (creating it needs root)"
    groupadd --system "$group"
fi

umask 022
root="${root%/}"
all="$root/QORVA/MERIX/All"

# A folder of the tree that only its owner writes.
make_private_folder() {
    local folder="$1"
    if [[ ! -e "$folder" && ! -L "$folder" ]]; then
        mkdir -m 0755 -- "$folder"
    fi
    [[ -d "$folder" ]] || fail "not a folder: $folder"
}

# Log or User: private, or shared by the group.
make_data_folder() {
    local folder="$1"
    if [[ -z "$group" ]]; then
        make_private_folder "$folder"
    elif [[ ! -e "$folder" && ! -L "$folder" ]]; then
        # Created inside All, which only the caller writes: nobody can swap it
        # between these steps. The group first, then the mode, so that no
        # change of group can clear the setgid bit.
        mkdir -m 0755 -- "$folder"
        chgrp -- "$group" "$folder"
        chmod 2775 -- "$folder"
    else
        [[ -d "$folder" ]] || fail "not a folder: $folder"
        if [[ $(stat -L -c '%G' -- "$folder") != "$group" || $(($(stat -L -c '0%a' -- "$folder") & 8#020)) -eq 0 ]]; then
            echo "create-data-tree: warning: $folder is not writable by the group $group; left as it is" >&2
        fi
    fi
}

# Puts a file with exactly the given bytes and mode at name when nothing, not
# even a dangling link, has that name. The bytes are written in All, which
# only the caller writes, and then hard-linked to the name: link(2) creates
# the name only if it is free and follows no link there, so a file or link
# that a member places in Log or User is never followed nor replaced, even by
# root and even in a race.
place_file() {
    local name="$1" mode="$2" bytes="$3"
    if [[ -e "$name" || -L "$name" ]]; then
        return 0
    fi
    local tmp
    tmp=$(mktemp -- "$all/.new.XXXXXX")
    # shellcheck disable=SC2064 # the name is fixed now
    trap "rm -f -- '$tmp'" EXIT
    printf '%s' "$bytes" >"$tmp"
    [[ -z "$group" ]] || chgrp -- "$group" "$tmp"
    chmod "$mode" -- "$tmp"
    if ! ln -T -- "$tmp" "$name" 2>/dev/null; then
        [[ -e "$name" || -L "$name" ]] || ln -T -- "$tmp" "$name"
    fi
    rm -f -- "$tmp"
    trap - EXIT
}

[[ -d "$root" ]] || mkdir -p -- "$root"
make_private_folder "$root/QORVA"
make_private_folder "$root/QORVA/MERIX"
make_private_folder "$all"
make_data_folder "$all/Log"
make_data_folder "$all/User"

# The program's defaults: six lines joined by CR LF, no line end after the last.
place_file "$all/User/option.usr" 0644 $'1\r\n0\r\n0\r\n1\r\n30\r\n5'
if [[ -n "$group" ]]; then
    place_file "$all/Log/ErrorLog.log" 0664 ""
    # Readable by every member, whatever the umask of the first program that
    # would otherwise create it: taking turns needs only to open it for reading.
    place_file "$all/User/.lock" 0644 ""
fi
