# The replay's travel-check insert of the hit-lag stick shift, as a test
# copies it where the code handler would place it. r0 (the stick-Y frame
# counter), r3 (the Fighter), r4 (the common data) and r5 (the frame limit)
# come from the function; the code changes r6 to r10, f0, f12 and CR0, and
# its result is cr0: LT shift, GT and EQ (r10 = 0x60000000) no shift.
        .text
        .macro  at offset
        .ifne   . - hitlag_shift_travel_check - \offset
        .error  "a part of the code is not at its offset"
        .endif
        .endm
        .set    INPUT_SITE, 0x8006B460  # the stick-history code's site

        .globl  hitlag_shift_travel_check
hitlag_shift_travel_check:
        cmpw    %r0, %r5                # the replaced compare
        blt     done                    # shift, cr0 = LT
        # The second counters: X of 1 or less goes on to the radius test,
        # else Y must be 1 or less too.
        at      0x08
        lbz     %r9, 0x673(%r3)
        cmplwi  %r9, 1
        ble     radius
        at      0x14
        lbz     %r9, 0x674(%r3)
        cmplwi  %r9, 1
        lis     %r10, 0x6000
        bgt     result
        # The previous frame's stick inside the radius.
        at      0x24
radius: lis     %r10, 0x6000
        lfs     %f0, 0x628(%r3)
        lfs     %f12, 0x62C(%r3)
        fmuls   %f12, %f12, %f12
        fmadds  %f12, %f0, %f0, %f12    # prevX x prevX + prevY x prevY
        lfs     %f0, 0x4B0(%r4)
        fmuls   %f0, %f0, %f0           # r x r
        fcmpo   %cr0, %f0, %f12
        ble     result                  # not greater, unordered included
        # The raw stick's travel over the history's last two samples.
        at      0x48
        lis     %r8, INPUT_SITE@h
        ori     %r8, %r8, INPUT_SITE@l
        lwz     %r9, 0(%r8)             # the branch the code handler wrote
        rlwinm  %r9, %r9, 0, 6, 31      # its low 26 bits,
        xoris   %r9, %r9, 0x0200        # sign-extended
        addis   %r9, %r9, -0x0200
        add     %r9, %r8, %r9
        addi    %r9, %r9, 4             # the table, behind that code's first word
        lbz     %r8, 0x618(%r3)         # the port
        mulli   %r8, %r8, 12
        add     %r9, %r9, %r8           # its entry
        lbz     %r8, 8(%r9)             # k, the newest sample
        addi    %r7, %r8, -2
        clrlwi  %r7, %r7, 30            # j = (k - 2) & 3
        slwi    %r8, %r8, 1
        slwi    %r7, %r7, 1
        add     %r8, %r9, %r8           # sample k
        add     %r7, %r9, %r7           # sample j
        lbz     %r6, 0(%r8)
        extsb   %r6, %r6
        lbz     %r10, 0(%r7)
        extsb   %r10, %r10
        subf    %r6, %r10, %r6          # dx
        mullw   %r6, %r6, %r6
        lbz     %r8, 1(%r8)
        extsb   %r8, %r8
        lbz     %r7, 1(%r7)
        extsb   %r7, %r7
        subf    %r8, %r7, %r8           # dy
        mullw   %r8, %r8, %r8
        add     %r6, %r6, %r8
        li      %r7, 62
        mullw   %r7, %r7, %r7           # 62 x 62
        lis     %r10, 0x6000
        cmpw    %r6, %r7
        ble     result                  # equal does not count
        at      0xD8
        lis     %r10, 0x8000            # shift
        at      0xDC
result: mtocrf  0x80, %r10
        at      0xE0
done:   nop
        .long   0                       # the branch back, written where the code is placed
        at      0xE8
