# The information page's input proc as guest code at its guest address,
# written from its steps: the input lock, the events word, back before up
# before down, and each scroll's sound, top, cleared rows and rebuilt rows.

        .set    SDA, 0x804DB6A0         # r13

        .globl  fn_80251FE4

# Destroys and clears the rows' texts of the record in r31 (the macros'
# local labels are 1 to 3, the function's 11 to 19).
        .macro  clear_rows
        li      %r29, 0
        mr      %r28, %r31
1:      lwz     %r3, 8(%r28)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 8(%r28)
2:      lwz     %r3, 24(%r28)
        cmplwi  %r3, 0
        beq     3f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 24(%r28)
3:      addi    %r28, %r28, 4
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     1b
        .endm

# Builds rows 0 to 3 from the order at the record's top; the GObj in r30.
        .macro  rebuild_rows
        li      %r29, 0
1:      lbz     %r3, 0(%r31)
        add     %r3, %r3, %r29
        lis     %r4, 0x804A0968@ha
        addi    %r4, %r4, 0x804A0968@l
        lbzx    %r27, %r4, %r3
        mr      %r3, %r27
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        beq     2f
        mr      %r3, %r27
        bl      gmMainLib_8015D804
        lwz     %r6, 0(%r3)
        mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r27
        bl      mnInfo_80251D58
        mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r27
        bl      mnInfo_80251F04
2:      addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     1b
        .endm

fn_80251FE4:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r26, 40(%r1)
        lwz     %r30, 0x804D6C78 - SDA(%r13)
        lwz     %r31, 0x2C(%r30)
        lhz     %r3, 0x804D6BC8 - SDA(%r13)
        cmplwi  %r3, 0
        beq     11f
        addi    %r0, %r3, -1
        sth     %r0, 0x804D6BC8 - SDA(%r13)
        li      %r0, 0
        sth     %r0, 0x804D6BCA - SDA(%r13)
        stw     %r0, 0x804D6BCC - SDA(%r13)
        b       19f
11:     li      %r3, 4
        bl      mn_80229624
        lis     %r26, 0x804A04F0@ha
        addi    %r26, %r26, 0x804A04F0@l
        li      %r0, 0
        stw     %r0, 8(%r26)
        stw     %r3, 12(%r26)
        andi.   %r0, %r3, 0x20
        beq     12f
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 0x11(%r26)
        li      %r3, 5
        li      %r4, 4
        li      %r5, 3
        bl      mn_80229894
        b       19f
12:     andi.   %r0, %r3, 0x1
        beq     13f
        lbz     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     19f
        addi    %r0, %r3, -1
        stb     %r0, 0(%r31)
        li      %r3, 2
        bl      lbAudioAx_80024030
        clear_rows
        rebuild_rows
        b       19f
13:     andi.   %r0, %r3, 0x2
        beq     19f
        li      %r29, 0
        li      %r28, 0
14:     mr      %r3, %r29
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        beq     15f
        addi    %r28, %r28, 1
15:     addi    %r29, %r29, 1
        cmpwi   %r29, 66
        blt     14b
        lbz     %r3, 0(%r31)
        addi    %r3, %r3, 4
        cmpw    %r3, %r28
        bge     19f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 0(%r31)
        addi    %r0, %r3, 1
        stb     %r0, 0(%r31)
        clear_rows
        rebuild_rows
19:     lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
