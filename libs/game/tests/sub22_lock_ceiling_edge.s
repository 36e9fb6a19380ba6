# The second-stage twin of the ceiling edge resolution at its guest address,
# written from its steps: no enabled test of the neighbour, its own frame and
# report line; its callees are the stand-ins of sub21_lock_surface_callees.s
# and sub21_lock_report.s.
        .include "sub21_lock_surface_macros.inc"
        .text
        .globl  mpColl_8004AB80
mpColl_8004AB80:
        edge    0x30, 1, 0, 0x803BD3C8, 5745
        .fill   (0x8004ACE4 - 0x8004AB80 - (. - mpColl_8004AB80)) / 4, 4, 0x4E800020
        .org    0x8004ACE4 - 0x8004AB80
