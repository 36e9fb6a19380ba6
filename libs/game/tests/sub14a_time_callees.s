# Callees of the seconds clock for the lockstep runs, at their guest
# addresses (linked at 0x80322A08): the division hands its dividend back, so
# the time base read from 0x80470FF0 is the quotient.

        .set    BASE, 0x80322A08
        .text
        # The labels stay local: global names here would hide the guest
        # functions at these addresses as callees.

        .org    0x80322A08 - BASE
identity_div:
        blr

        .org    0x8034C3F0 - BASE
        lis     5, 0x8047
        lwz     3, 0x0FF0(5)
        lwz     4, 0x0FF4(5)
        blr
