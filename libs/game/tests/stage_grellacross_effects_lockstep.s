# The race-track stage's effect starter and surface test, written from their
# steps at their guest addresses (the effect starter block by block).
        .text
        .globl  grEllacross_801F2AB0
grEllacross_801F2AB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        lis     %r5, 0x1062
        addi    %r0, %r5, 0x4DD3
        mulhw   %r0, %r0, %r3
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        srawi   %r0, %r0, 6
        stw     %r30, 16(%r1)
        srwi    %r6, %r0, 31
        mr      %r5, %r4
        add     %r4, %r0, %r6
        bl      grLib_801C9808
        mr.     %r31, %r3
        beq     .Leffect_out
        lwz     %r30, 0x54(%r31)
        cmplwi  %r30, 0
        bne     .Leffect_scale
        mr      %r3, %r31
        li      %r4, 0
        bl      psAddGeneratorAppSRT_begin
        mr.     %r30, %r3
        beq     .Leffect_out
.Leffect_scale:
        li      %r0, 0
        stb     %r0, 0xA2(%r30)
        bl      Ground_801C0498
        stfs    %f1, 0x2C(%r30)
        stfs    %f1, 0x28(%r30)
        stfs    %f1, 0x24(%r30)
        lhz     %r0, 0x16(%r31)
        rlwinm  %r0, %r0, 0, 23, 20
        sth     %r0, 0x16(%r31)
        lhz     %r0, 0x16(%r31)
        ori     %r0, %r0, 0x0800
        sth     %r0, 0x16(%r31)
        stw     %r31, 4(%r30)
.Leffect_out:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x160
        .globl  grEllacross_801F2C10
grEllacross_801F2C10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        mr      %r31, %r5
        li      %r3, 30
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     .Lsurface_yes
        lwz     %r29, 0x2C(%r3)
        cmpwi   %r29, 0
        beq     .Lsurface_yes
        lwz     %r0, 0xFC(%r29)
        cmplw   %r31, %r0
        beq     .Lsurface_joint
        lwz     %r0, 0x100(%r29)
        cmplw   %r31, %r0
        beq     .Lsurface_joint
        lwz     %r0, 0x104(%r29)
        cmplw   %r31, %r0
        beq     .Lsurface_joint
        lwz     %r0, 0x108(%r29)
        cmplw   %r31, %r0
        beq     .Lsurface_joint
        lwz     %r0, 0x10C(%r29)
        cmplw   %r31, %r0
        bne     .Lsurface_yes
.Lsurface_joint:
        lfs     %f2, 0(%r30)
        lfs     %f0, 0xE4(%r29)
        fcmpo   %cr0, %f0, %f2
        bgt     .Lsurface_no
        lfs     %f1, 0xF0(%r29)
        fcmpo   %cr0, %f2, %f1
        bgt     .Lsurface_no
        lfs     %f3, 0xF4(%r29)
        lfs     %f4, 0xE8(%r29)
        fsubs   %f3, %f3, %f4
        fsubs   %f1, %f1, %f0
        fdivs   %f3, %f3, %f1
        fsubs   %f2, %f2, %f0
        lfs     %f4, 0xE8(%r29)
        fmadds  %f3, %f3, %f2, %f4
        lis     %r4, .Lthree@ha
        lfs     %f0, .Lthree@l(%r4)
        fsubs   %f3, %f3, %f0
        lfs     %f0, 4(%r30)
        fcmpo   %cr0, %f0, %f3
        bgt     .Lsurface_yes
.Lsurface_no:
        li      %r3, 0
        b       .Lsurface_out
.Lsurface_yes:
        li      %r3, 1
.Lsurface_out:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
.Lthree:
        .float  3.0
