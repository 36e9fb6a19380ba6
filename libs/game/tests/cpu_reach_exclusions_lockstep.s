# The CPU attack exclusions by forward reach, written from its steps: the
# precondition, the dispatch through the kind table and the ten blocks at
# their guest addresses; its callees are stand-ins of the test.
        .text
        .globl  ftCo_800B77E8
        .set    BASE, 0x800B77E8
        .set    CPU, 0x1A88

        # Exclusion push of \code through r31, the CPU block.
        .macro  exclude code
        lbz     %r3, 0xEC(%r31)
        cmplwi  %r3, 8
        bge     .Lfull\@
        slwi    %r0, %r3, 2
        li      %r4, \code
        add     %r3, %r31, %r0
        stw     %r4, 0xCC(%r3)
        lbz     %r3, 0xEC(%r31)
        addi    %r0, %r3, 1
        stb     %r0, 0xEC(%r31)
.Lfull\@:
        .endm

        # Path check with scratch base \b and the distance at r2 + \d;
        # the verdict in r0.
        .macro  path_check b, d
        lwz     %r5, 0x44(%r31)
        cmplwi  %r5, 0
        beq     .Lprobe\@
        lfs     %f1, 0xB0(%r29)
        lfs     %f2, 0xB4(%r29)
        lfs     %f3, 0xB0(%r5)
        lfs     %f4, 0xB4(%r5)
        addi    %r3, %r1, \b
        addi    %r4, %r1, \b + 0x18
        addi    %r5, %r1, \b + 0x1C
        addi    %r6, %r1, \b + 0x0C
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckAll
        cmpwi   %r3, 0
        beq     .Lprobe\@
        li      %r0, 1
        b       .Ldone\@
.Lprobe\@:
        lfs     %f0, 0x2C(%r29)
        lfd     %f1, -0x6FF8(%r2)
        lfs     %f2, \d(%r2)
        lfs     %f3, 0xB0(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     .Lneg\@
        fadds   %f1, %f3, %f2
        b       .Ly\@
.Lneg\@:
        fsubs   %f1, %f3, %f2
.Ly\@:
        lfs     %f4, 0xB4(%r29)
        lfd     %f5, -0x6F78(%r2)
        fadd    %f2, %f5, %f4
        frsp    %f2, %f2
        lfd     %f5, -0x6F70(%r2)
        fsub    %f4, %f4, %f5
        frsp    %f4, %f4
        fmr     %f3, %f1
        lfs     %f5, -0x7008(%r2)
        addi    %r3, %r1, \b
        addi    %r4, %r1, \b + 0x18
        addi    %r5, %r1, \b + 0x1C
        addi    %r6, %r1, \b + 0x0C
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        bl      ftCo_800A0FB0
        cmpwi   %r3, 0
        li      %r0, 0
        bne     .Ldone\@
        li      %r0, 1
.Ldone\@:
        .endm

ftCo_800B77E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -432(%r1)
        stmw    %r29, 420(%r1)
        mr      %r29, %r3
        addi    %r31, %r3, CPU
        lwz     %r0, 0xC(%r31)
        lwz     %r30, 0x44(%r31)
        cmpwi   %r0, 7
        beq     .Lpush52
        mr      %r3, %r29
        bl      ftCo_800A1C44
        cmpwi   %r3, 0
        beq     .Ldispatch
.Lpush52:
        exclude 52
.Ldispatch:
        lwz     %r0, 4(%r29)
        cmplwi  %r0, 31
        bgt     .Lexit
        lis     %r3, 0x803C
        ori     %r3, %r3, 0x613C
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        .org    0x800B787C - BASE
        path_check 0x154, -28472
        cmpwi   %r0, 0
        beq     .Lskip1
        exclude 31
.Lskip1:
        b       .Lexit
        .org    0x800B79D4 - BASE
        path_check 0x130, -28468
        cmpwi   %r0, 0
        beq     .Lskip2
        exclude 27
.Lskip2:
        b       .Lexit
        .org    0x800B7B2C - BASE
        path_check 0x10C, -28464
        cmpwi   %r0, 0
        beq     .Lskip3
        exclude 38
.Lskip3:
        path_check 0xE8, -28460
        cmpwi   %r0, 0
        beq     .Lskip4
        exclude 27
        exclude 55
        exclude 56
.Lskip4:
        b       .Lexit
        .org    0x800B7E40 - BASE
        path_check 0xC4, -28456
        cmpwi   %r0, 0
        beq     .Lskip5
        exclude 27
.Lskip5:
        b       .Lexit
        .org    0x800B7F98 - BASE
        lwz     %r0, 0xE0(%r29)
        cmplwi  %r0, 0
        beq     .Lground_800B7F98
        lbz     %r0, 0xFA(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     .Lexit
        exclude 38
        b       .Lexit
.Lground_800B7F98:
        path_check 0xA0, -28452
        cmpwi   %r0, 0
        beq     .Lskip6
        exclude 38
.Lskip6:
        b       .Lexit
        .org    0x800B813C - BASE
        lwz     %r0, 0xE0(%r29)
        cmplwi  %r0, 0
        beq     .Lground_800B813C
        lbz     %r0, 0xFA(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     .Lexit
        exclude 38
        b       .Lexit
.Lground_800B813C:
        path_check 0x7C, -28448
        cmpwi   %r0, 0
        beq     .Lskip7
        exclude 38
.Lskip7:
        b       .Lexit
        .org    0x800B82E0 - BASE
        lwz     %r0, 0xE0(%r29)
        cmplwi  %r0, 0
        beq     .Lground_800B82E0
        lbz     %r0, 0xFA(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     .Lexit
        exclude 38
        b       .Lexit
.Lground_800B82E0:
        path_check 0x58, -28444
        cmpwi   %r0, 0
        beq     .Lskip8
        exclude 38
.Lskip8:
        b       .Lexit
        .org    0x800B8484 - BASE
        path_check 0x34, -28440
        cmpwi   %r0, 0
        beq     .Lskip9
        exclude 38
.Lskip9:
        b       .Lexit
        .org    0x800B85DC - BASE
        path_check 0x10, -28436
        cmpwi   %r0, 0
        beq     .Lskip10
        exclude 38
.Lskip10:
        b       .Lexit
        .org    0x800B8734 - BASE
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        bne     1f
        lbz     %r0, 0xFA(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     1f
        exclude 38
1:      lwz     %r0, 0x2238(%r29)
        cmpwi   %r0, 3
        beq     .L17
        cmpwi   %r0, 13
        beq     .L17
        cmpwi   %r0, 16
        beq     .L17
        exclude 18
        lfs     %f0, 0x38(%r29)
        lfs     %f1, 0x38(%r30)
        fcmpu   %cr0, %f0, %f1
        bge     .Lexit
.L17:   exclude 17
        b       .Lexit
        .org    0x800B8840 - BASE
.Lexit: lmw     %r29, 420(%r1)
        lwz     %r0, 436(%r1)
        addi    %r1, %r1, 432
        mtlr    %r0
        blr

