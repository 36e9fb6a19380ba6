# Logging stand-ins at the guest addresses of the owner queries of the
# position report (see sub21_lock_standin.inc).
        .include "sub21_lock_standin.inc"
        .text
        # Local: a global name here would hide the guest function at this address.
sub21_lock_owner:

        .macro  pad_to addr
        .fill   (\addr - 0x80086960 - (. - sub21_lock_owner)) / 4, 4, 0x4E800020
        .org    \addr - 0x80086960
        .endm

ftLib_IsFighter:
        plain_standin 24, 1
        pad_to  0x80086BE0
ftLib_GetPlayerIndex:
        plain_standin 25, 1
        pad_to  0x800874BC
ftLib_IsSubFighter:
        plain_standin 26, 1
