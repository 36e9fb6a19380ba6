# The tournament setup's handler of option row 2 (state 2), written from its
# steps: r3 = TournamentData, r4 = auto-repeat buttons, r5 = new buttons.
# r31 td, r30 R, r29 P, r28 SetupScene, r27 the variant word, r26 the limit
# table, r25 the controller bound (the preview's t with the variant 0).
	.text
	.globl fn_80193FCC
fn_80193FCC:
	stwu 1,-56(1)
	mflr 0
	stw 0,60(1)
	stmw 25,28(1)
	mr 31,3
	mr 30,4
	mr 29,5
	lis 28,0x8048
	addi 28,28,-0x6648
	lis 27,0x8047
	ori 27,27,0x71C8
	lis 26,0x803E
	addi 26,26,-0x6080

# Pre-step, the alternate variant only: store the count, take the bound.
	lwz 0,0(27)
	cmpwi 0,0
	beq direction
	bl fn_8018F808
	lis 4,0x804D
	stw 3,0x665C(4)
	lwz 0,0(27)
	cmpwi 0,0
	beq direction
	bl fn_8018F808
	cmpwi 3,2
	blt bound_two
	bl fn_8018F808
	mr 25,3
	b have_bound
bound_two:
	li 25,2
have_bound:
	lwz 4,0(31)
	slwi 4,4,2
	add 4,31,4
	lwz 5,4(4)
	cmpw 5,25
	ble direction
	stw 25,4(4)
	li 3,3
	bl fn_80190ABC

direction:
	lis 12,4
	ori 12,12,1            # left
	lwz 0,0(27)
	cmpwi 0,0
	beq plain
# The bounded step, one sound site for each side.
	lwz 6,0(31)            # s
	slwi 7,6,1
	add 7,26,7
	lbz 8,0x41(7)          # lo
	lbz 9,0x4D(7)
	addi 9,9,1             # T
	slwi 4,6,2
	add 4,31,4
	lwz 5,4(4)             # v
	and. 0,30,12
	beq bounded_right
	cmpw 5,8
	ble 1f
	addi 5,5,-1
	stw 5,4(4)
	b left_sound
1:	mr 10,25
	cmpw 25,9
	blt 2f
	mr 10,9
2:	stw 10,4(4)
	cmpw 10,8
	beq fixups
left_sound:
	li 3,2
	bl lbAudioAx_80024030
	li 0,5
	stb 0,7(28)
	b fixups
bounded_right:
	lis 0,8
	ori 0,0,2
	and. 0,30,0
	beq fixups
	cmpw 5,9
	bge 2f
	addi 10,5,1            # w
	cmpw 10,25
	bgt 1f
	lwz 0,8(31)            # v[1]
	cmpw 10,0
	bge 1f
	stw 10,4(4)
	b right_sound
1:	stw 8,4(4)
	cmpw 8,25
	beq fixups
	b right_sound
2:	stw 8,4(4)
	cmpw 8,9
	beq fixups
right_sound:
	li 3,2
	bl lbAudioAx_80024030
	li 0,5
	stb 0,8(28)
	b fixups

# The plain step, then the group of the layout and the preview.
plain:
	and. 0,30,12
	beq plain_right
	li 3,2
	bl lbAudioAx_80024030
	li 0,5
	stb 0,7(28)
	lwz 6,0(31)
	lwz 0,0(27)
	li 11,0
	cmpwi 0,0
	beq 1f
	li 11,1
1:	slwi 7,6,1
	add 7,7,11
	add 7,26,7
	lbz 8,0x40(7)
	lbz 9,0x4C(7)
	slwi 4,6,2
	add 4,31,4
	lwz 5,4(4)
	cmpw 5,8
	ble 2f
	addi 5,5,-1
	stw 5,4(4)
	b 3f
2:	stw 9,4(4)
3:	lbz 0,0x30(31)
	lwz 5,12(31)
	cmpwi 0,2
	bne 4f
	cmpwi 5,31
	bne preview
	li 5,8
	stw 5,12(31)
	b preview
4:	cmpwi 0,3
	bne 5f
	cmpwi 5,8
	bne preview
	li 5,13
	stw 5,12(31)
	b preview
5:	cmpwi 0,4
	bne preview
	cmpwi 5,13
	bne preview
	li 5,31
	stw 5,12(31)
	b preview

plain_right:
	lis 0,8
	ori 0,0,2
	and. 0,30,0
	beq fixups
	li 3,2
	bl lbAudioAx_80024030
	li 0,5
	stb 0,8(28)
	lwz 6,0(31)
	lwz 0,0(27)
	li 11,0
	cmpwi 0,0
	beq 1f
	li 11,1
1:	slwi 7,6,1
	add 7,7,11
	add 7,26,7
	lbz 8,0x40(7)
	lbz 9,0x4C(7)
	slwi 4,6,2
	add 4,31,4
	lwz 5,4(4)
	cmpw 5,9
	bge 2f
	addi 5,5,1
	stw 5,4(4)
	b 3f
2:	stw 8,4(4)
3:	lbz 0,0x30(31)
	lwz 5,12(31)
	cmpwi 0,2
	bne 4f
	cmpwi 5,9
	bne preview
	li 5,0
	stw 5,12(31)
	b preview
4:	cmpwi 0,3
	bne 5f
	cmpwi 5,14
	bne preview
	li 5,9
	stw 5,12(31)
	b preview
5:	cmpwi 0,4
	bne preview
	cmpwi 5,0
	bne preview
	li 5,14
	stw 5,12(31)

# The bracket preview of the new layout.
preview:
	bl gm_GetTournamentData
	mr 25,3
	bl fn_8018EC7C
	lwz 3,12(25)
	li 4,1
	lis 5,0x804E
	lfs 1,-0x5928(5)
	bl fn_8018E618
	lis 5,0x804E
	lfs 1,-0x5924(5)
	bl fn_80190480
	lis 5,0x804E
	lfs 1,-0x5920(5)
	lfs 2,-0x591C(5)
	lfs 3,-0x5918(5)
	bl fn_80190520

# Fix-ups of the alternate variant.
fixups:
	lwz 0,0(27)
	cmpwi 0,0
	beq refresh_repeat
	lwz 4,8(31)            # v[1]
	lwz 5,12(31)           # v[2]
	addi 6,4,-1
	cmpw 5,6
	ble 1f
	stw 6,12(31)
1:	lwz 5,12(31)
	lwz 7,16(31)           # v[3]
	addi 6,5,-1
	cmpw 7,6
	ble 2f
	stw 6,16(31)
2:	lwz 4,8(31)
	lwz 5,12(31)
	lwz 7,16(31)
	subf 6,5,4
	cmpw 7,6
	ble 3f
	stw 6,16(31)
3:	lwz 5,12(31)
	stb 5,0x30(31)

refresh_repeat:
	cmpwi 30,0
	beq buttons
	or 0,29,30
	andi. 0,0,0x300
	beq 1f
	li 3,0
	bl fn_80190ABC
	li 3,2
	bl fn_80190ABC
	lwz 0,0(27)
	cmpwi 0,0
	bne 1f
	andi. 0,29,0x100
	beq 1f
	lis 4,0x804D
	lwz 4,0x665C(4)
	li 5,1
	cmpwi 4,2
	blt 2f
	lwz 6,12(31)
	lis 7,0x803E
	addi 7,7,-0x62E0
	lbzx 5,7,6
2:	stw 5,16(31)
	li 3,1
	bl fn_80190ABC
1:	li 3,3
	bl fn_80190ABC

buttons:
	andi. 0,29,0x100
	beq try_b
	li 3,1
	bl lbAudioAx_80024030
	lwz 4,0(31)
	addi 4,4,1
	stw 4,0(31)
	b refresh_pressed
try_b:
	andi. 0,29,0x200
	beq refresh_pressed
	li 3,0
	bl lbAudioAx_80024030
	lwz 4,0(31)
	addi 4,4,-1
	stw 4,0(31)
	lwz 0,0(27)
	cmpwi 0,0
	bne refresh_pressed
	bl fn_8018EC7C

refresh_pressed:
	cmpwi 29,0
	beq done
	or 0,29,30
	andi. 0,0,0x300
	beq 1f
	li 3,0
	bl fn_80190ABC
	li 3,2
	bl fn_80190ABC
	lwz 0,0(27)
	cmpwi 0,0
	bne 1f
	andi. 0,29,0x100
	beq 1f
	lis 4,0x804D
	lwz 4,0x665C(4)
	li 5,1
	cmpwi 4,2
	blt 2f
	lwz 6,12(31)
	lis 7,0x803E
	addi 7,7,-0x62E0
	lbzx 5,7,6
2:	stw 5,16(31)
	li 3,1
	bl fn_80190ABC
1:	li 3,3
	bl fn_80190ABC

done:
	lmw 25,28(1)
	lwz 0,60(1)
	mtlr 0
	addi 1,1,56
	blr
